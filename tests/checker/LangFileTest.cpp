#include "checker/LangFile.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace orvel {
namespace {

std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : text) {
    const char hi = char(c >> 8), lo = char(c & 0xFF);
    bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return bytes;
}

TEST(LangFile, ReadsEveryEncodingByItsMark) {
  const std::u16string text = u"100=최신 버전입니다\r\n108=닫기(&C)\n";
  const std::string cases[] = {
      Utf16(text, false),
      Utf16(text, true),
      "\xEF\xBB\xBF"
      "100=\xEC\xB5\x9C\xEC\x8B\xA0 \xEB\xB2\x84\xEC\xA0\x84\xEC\x9E\x85\xEB\x8B\x88\xEB\x8B\xA4\r\n"
      "108=\xEB\x8B\xAB\xEA\xB8\xB0(&C)\n",
      // code page 949
      "100=\xC3\xD6\xBD\xC5 \xB9\xF6\xC0\xFC\xC0\xD4\xB4\xCF\xB4\xD9\r\n108=\xB4\xDD\xB1\xE2(&C)\n",
  };
  for (const std::string& bytes : cases) {
    const auto lines = DecodeLangFile(bytes);
    EXPECT_EQ(LookupLangText(lines, 100), u"최신 버전입니다");
    EXPECT_EQ(LookupLangText(lines, 108), u"닫기(&C)");
  }
}

TEST(LangFile, LooksUpTheFirstLineOfAnId) {
  const auto lines = DecodeLangFile(
      "; a comment\n"
      "101 =space before the sign\n"
      "102= <b>%s</b> is out\\nTwo lines\\Nthree\n"
      "102=second definition\n"
      "103=a=b\n"
      "1000=other id\n"
      "no sign here\n");
  EXPECT_EQ(LookupLangText(lines, 101), u"");
  EXPECT_EQ(LookupLangText(lines, 102), u" <b>%s</b> is out\nTwo lines\nthree");
  EXPECT_EQ(LookupLangText(lines, 103), u"a=b");
  EXPECT_EQ(LookupLangText(lines, 100), u"");
  EXPECT_EQ(LookupLangText({}, 100), u"");
}

TEST(LangFile, ReplaceAllIgnoresCaseAndScansFromTheLeft) {
  EXPECT_EQ(WideReplaceAll(u"aXbxc", u"x", u"--"), u"a--b--c");
  EXPECT_EQ(WideReplaceAll(u"aaa", u"aa", u"b"), u"ba");
  EXPECT_EQ(WideReplaceAll(u"", u"x", u"y"), u"");
  EXPECT_EQ(WideReplaceAll(u"abc", u"", u"y"), u"abc");
  const std::u16string longText(5000, u'x');
  EXPECT_EQ(WideReplaceAll(longText, u"x", u"yy").size(), 10000u);
}

TEST(LangFile, FallsBackToEnglishAndStaysInTheLangFolder) {
  test::TempDir dir;
  const std::string english = dir.Write("lang/English.uclang", "108=Close\n");
  const std::string korean = dir.Write("lang/korean.uclang", "108=닫기\n");
  dir.Write("secret.uclang", "108=outside\n");
  EXPECT_EQ(FindLangFile(dir.Path(), u"Korean"), korean);  // letter case of the name ignored
  EXPECT_EQ(FindLangFile(dir.Path(), u"Deutsch"), english);
  EXPECT_EQ(FindLangFile(dir.Path(), u""), english);
  EXPECT_EQ(FindLangFile(dir.Path(), u"../secret"), english);
  EXPECT_EQ(FindLangFile(dir.Path(), u".."), english);
  test::TempDir empty;
  EXPECT_EQ(FindLangFile(empty.Path(), u"English"), "");
}

}  // namespace
}  // namespace orvel
