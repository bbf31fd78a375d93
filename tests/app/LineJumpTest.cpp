// Go to Line and Go to Address: the integer forms, the key filter, the range
// texts and the checks.
#include "viewer/app/LineJump.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

TEST(LineJump, IntegerForms) {
  struct Row {
    std::u16string text;
    int bits;
    bool ok;
    int64_t value;
  };
  const Row rows[] = {
      {u"4096", 64, true, 4096},
      {u"0x1000", 64, true, 4096},
      {u"0X1000", 64, true, 4096},
      {u"x1000", 64, true, 4096},
      {u"$1000", 64, true, 4096},
      {u"  12", 32, true, 12},
      {u"+7", 32, true, 7},
      {u"-7", 32, true, -7},
      {u"-$10", 32, true, -16},
      {u"2147483647", 32, true, 2147483647},
      {u"-2147483648", 32, true, -2147483648LL},
      {u"2147483648", 32, false, 0},
      {u"$FFFFFFFF", 32, true, -1},
      {u"$100000000", 32, false, 0},
      {u"$FFFFFFFFFFFFFFFF", 64, true, -1},
      {u"9223372036854775807", 64, true, INT64_MAX},
      {u"9223372036854775808", 64, false, 0},
      {u"12 ", 32, false, 0},
      {u"1a", 32, false, 0},
      {u"", 32, false, 0},
      {u"0x", 32, false, 0},
      {u"-", 32, false, 0},
      {u"abc", 32, false, 0},
  };
  for (const Row& r : rows) {
    int64_t v = 0;
    EXPECT_EQ(ParseFieldInteger(r.text, r.bits, v), r.ok) << std::string(r.text.begin(), r.text.end());
    if (r.ok) {
      EXPECT_EQ(v, r.value) << std::string(r.text.begin(), r.text.end());
    }
  }
}

TEST(LineJump, KeyFilterDropsPrintableNonDigits) {
  for (char16_t c = 0; c < 0x200; ++c) {
    const bool digit = c >= u'0' && c <= u'9';
    const bool dropped = !digit && (c == u' ' || c == u'\t' || (c >= 33 && c <= 126));
    EXPECT_EQ(GotoKeyAccepted(c), !dropped) << int(c);
  }
  EXPECT_TRUE(GotoKeyAccepted(8));    // Backspace
  EXPECT_TRUE(GotoKeyAccepted(127));  // DEL
  EXPECT_TRUE(GotoKeyAccepted(u'한'));
}

TEST(LineJump, LineValue) {
  EXPECT_EQ(GotoRangeText(3456), u"Range: 1 - 3456");
  EXPECT_EQ(GotoLineValue(u"120"), 120);
  EXPECT_EQ(GotoLineValue(u"x"), -1);
  EXPECT_EQ(GotoLineValue(u"99999999999"), -1);
  EXPECT_TRUE(GotoLineValid(0, 10));  // shows the first row, as 1 does
  EXPECT_TRUE(GotoLineValid(10, 10));
  EXPECT_FALSE(GotoLineValid(11, 10));
  EXPECT_FALSE(GotoLineValid(-1, 10));
}

TEST(LineJump, AddressCheck) {
  EXPECT_EQ(AddressRangeText(0x1F000), u"Range: 0x00000000 - 0x0001F000");
  EXPECT_EQ(AddressRangeText(0x123456789ULL), u"Range: 0x00000000 - 0x123456789");
  const uint64_t size = 8192;
  for (const char16_t* text : {u"4096", u"0x1000", u"$1000"}) {
    uint64_t a = 0;
    EXPECT_EQ(CheckAddress(text, size, a), TAddressCheck::Ok);
    EXPECT_EQ(a / 16, 256u);
  }
  uint64_t a = 0;
  EXPECT_EQ(CheckAddress(u"8192", size, a), TAddressCheck::Ok);  // the size itself is accepted
  EXPECT_EQ(CheckAddress(u"8193", size, a), TAddressCheck::OutOfRange);
  EXPECT_EQ(CheckAddress(u"-1", size, a), TAddressCheck::OutOfRange);  // unsigned: huge
  EXPECT_EQ(CheckAddress(u"ten", size, a), TAddressCheck::NotANumber);
  EXPECT_EQ(CheckAddress(u"5000000000", 6000000000ULL, a), TAddressCheck::Ok);  // beyond 32 bits
  EXPECT_EQ(NotAnIntegerText(u"ten"), u"'ten' is not a valid integer value");
}

}  // namespace
}  // namespace orvel
