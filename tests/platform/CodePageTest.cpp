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
  EXPECT_EQ(AnsiToWide("\xB0" "1"), u"\uFFFD" u"1");
  EXPECT_EQ(AnsiToWide("\xB0" "A"), u"\uCE9A");  // a UHC extension syllable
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

TEST(Utf, RoundTripsSurrogatesAndReplacesMalformedBytes) {
  EXPECT_EQ(FromUtf8("a\xF0\x9F\x98\x80" "b"), u"a\U0001F600b");
  EXPECT_EQ(ToUtf8(u"a\U0001F600b한"), "a\xF0\x9F\x98\x80" "b\xED\x95\x9C");
  EXPECT_EQ(FromUtf8("\x80x\xC3"), u"\uFFFDx\uFFFD");
  EXPECT_EQ(FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
}
