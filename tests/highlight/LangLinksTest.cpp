// The language registry "langlink.ini": menu names and extension look-up.
#include <gtest/gtest.h>

#include "platform/ProgramFolder.h"
#include "support/TempDir.h"
#include "viewer/highlight/DataFiles.h"
#include "viewer/highlight/LangLinks.h"

namespace orvel {
namespace {

TLangLinks Parse(std::string_view text) { return ParseLangLinks(SplitUtf8Lines(text)); }

TEST(LangLinksTest, ExtensionsFindTheirLanguage) {
  const TLangLinks links = Parse("\xEF\xBB\xBFLang=abc;ab;a\r\nC=c;\r\nOther=abc;x\r\nlang=zz\r\n\r\nnoequals\r\n");
  EXPECT_EQ(links.MenuNames, (std::vector<std::u16string>{u"Lang", u"C", u"Other", u"lang", u"", u""}));
  struct {
    const char16_t* ext;
    const char16_t* lang;
  } cases[] = {
      {u".abc", u"Lang"}, {u".ab", u"Lang"}, {u".a", u"Lang"},
      {u".ABC", u"Lang"}, {u".c", u"C"},     {u".", u"C"},  // the trailing ";" adds the bare dot
      {u".x", u"Other"},  {u".zz", u""},                    // a repeated name takes the first line's list
      {u"", u""},         {u".none", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(LangOfExtension(links.ExtLangMap, c.ext), c.lang);
  EXPECT_EQ(FindExtEntry(links.ExtLangMap, u".zz"), -1);
  EXPECT_EQ(links.ExtLangMap[0], u".abc=Lang");
}

// Every line's extensions come from the first line of its name: a registry
// of many lines must not cost a scan of the file per line (300,000 lines
// took minutes that way).
TEST(LangLinksTest, ALargeRegistryIsReadInOnePass) {
  std::string text;
  const int kLines = 300000;
  for (int i = 0; i < kLines; ++i) text += "L" + std::to_string(i) + "=e" + std::to_string(i) + "\n";
  text += "l7=other\n=blank\nnoequals\n";
  const TLangLinks links = Parse(text);
  ASSERT_EQ(links.MenuNames.size(), size_t(kLines + 3));
  ASSERT_EQ(links.ExtLangMap.size(), size_t(kLines + 3));
  EXPECT_EQ(links.ExtLangMap[kLines - 1], u".e299999=L299999");
  EXPECT_EQ(links.ExtLangMap[kLines], u".e7=l7");  // the first "L7" line's list
  // A line without "=" has the empty name, whose first line is "=blank".
  EXPECT_EQ(links.ExtLangMap[kLines + 1], u".blank=");
  EXPECT_EQ(links.ExtLangMap[kLines + 2], u".blank=");
}

TEST(LangLinksTest, MissingFileGivesNothing) {
  const TLangLinks links = LoadLangLinks("/nonexistent/langlink.ini");
  EXPECT_TRUE(links.MenuNames.empty());
  EXPECT_TRUE(links.ExtLangMap.empty());
  test::TempDir dir;
  EXPECT_EQ(LoadLangLinks(dir.Write("langlink.ini", "Pascal=pas\n")).ExtLangMap,
            std::vector<std::u16string>{u".pas=Pascal"});
}

TEST(LangLinksTest, ExtensionOfAPath) {
  EXPECT_EQ(ExtensionOf("/home/u/src/main.cpp"), u".cpp");
  EXPECT_EQ(ExtensionOf("archive.tar.gz"), u".gz");
  EXPECT_EQ(ExtensionOf("/home/u.d/Makefile"), u"") << "a dot in a folder is no extension";
  EXPECT_EQ(ExtensionOf("name."), u".");
  EXPECT_EQ(ExtensionOf("/x/\xED\x95\x9C.TXT"), u".TXT");
}

}  // namespace
}  // namespace orvel
