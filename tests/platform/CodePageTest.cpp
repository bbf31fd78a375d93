#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/Utf.h"

using namespace orvel;

TEST(CodePage, Cp949DecodesAndEncodesHangulAndAscii) {
  ASSERT_TRUE(SetAnsiCodePage(949));
  // 가 = B0 A1, 한 = C7 D1, 똠 (UHC extension) = 8C 63.
  EXPECT_EQ(AnsiToWide("A\xB0\xA1 \xC7\xD1\x8C\x63"), u"A가 한똠");
  EXPECT_EQ(WideToAnsi(u"A가 한똠"), "A\xB0\xA1 \xC7\xD1\x8C\x63");
  const AnsiTables& t = Ansi();
  EXPECT_EQ(t.byteCount[u'가'], 2);
  EXPECT_EQ(t.code[u'가'], 0xB0A1);
  EXPECT_EQ(t.byteCount[u'a'], 1);
  EXPECT_EQ(t.code[u'a'], 'a');
  // A character code page 949 lacks becomes one '?'.
  EXPECT_EQ(t.byteCount[0x0E01], 1);
  EXPECT_EQ(t.code[0x0E01], '?');
}

TEST(CodePage, MalformedPairsNeverSwallowAsciiAndNeverOverrun) {
  ASSERT_TRUE(SetAnsiCodePage(949));
  // A lead byte before an ASCII letter is one replacement; the letter stays.
  EXPECT_EQ(AnsiToWide("\xB0"
                       "1"),
            u"\uFFFD"
            u"1");
  EXPECT_EQ(AnsiToWide("\xB0"
                       "A"),
            u"\uCE9A");  // a UHC extension syllable
  // A lead byte at the very end.
  EXPECT_EQ(AnsiToWide("x\xC7"), u"x\uFFFD");
}

TEST(CodePage, SwitchingKeepsTheCurrentOneOnUnknownOrWideCodePages) {
  ASSERT_TRUE(SetAnsiCodePage(1252));
  EXPECT_EQ(AnsiToWide("caf\xE9"), u"café");
  EXPECT_EQ(Ansi().byteCount[u'é'], 1);
  EXPECT_FALSE(SetAnsiCodePage(12345678));
  EXPECT_FALSE(SetAnsiCodePage(65001));  // UTF-8 takes up to four bytes
  EXPECT_EQ(GetAnsiCodePage(), 1252);
  ASSERT_TRUE(SetAnsiCodePage(949));
}

// A unit converted on its own, before the tables exist, must be encoded
// exactly as the tables encode it.
TEST(CodePage, OneUnitConvertsAsTheTablesSay) {
  int count;
  uint16_t code;
  // Refused alike: unknown, wider than two bytes, ASCII not kept (932's yen).
  for (int cp : {12345678, 65001, 932}) {
    EXPECT_FALSE(SetAnsiCodePage(cp)) << cp;
    EXPECT_FALSE(ConvertOneUnit(cp, u'a', count, code)) << cp;
  }
  for (int cp : {949, 1252}) {
    ASSERT_TRUE(SetAnsiCodePage(cp));
    const AnsiTables& t = Ansi();
    for (uint32_t u = 0; u < 0x10000; ++u) {
      ASSERT_TRUE(ConvertOneUnit(cp, char16_t(u), count, code));
      ASSERT_EQ(count, t.byteCount[u]) << cp << " " << u;
      ASSERT_EQ(code, t.code[u]) << cp << " " << u;
    }
  }
  ASSERT_TRUE(SetAnsiCodePage(949));
  EXPECT_EQ(AnsiCodeOf(u'한', code), 2);
  EXPECT_EQ(code, 0xC7D1);
}

TEST(Utf, RoundTripsSurrogatesAndReplacesMalformedBytes) {
  EXPECT_EQ(FromUtf8("a\xF0\x9F\x98\x80"
                     "b"),
            u"a\U0001F600b");
  EXPECT_EQ(ToUtf8(u"a\U0001F600b한"),
            "a\xF0\x9F\x98\x80"
            "b\xED\x95\x9C");
  EXPECT_EQ(FromUtf8("\x80x\xC3"), u"\uFFFDx\uFFFD");
  EXPECT_EQ(FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
}
