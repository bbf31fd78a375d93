// The language registry "langlink.ini": menu names and extension look-up.
#include <gtest/gtest.h>

#include "platform/ProgramFolder.h"
#include "support/TempDir.h"
#include "viewer/highlight/LangLinks.h"
#include "viewer/highlight/DataFiles.h"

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
      {u".abc", u"Lang"}, {u".ab", u"Lang"}, {u".a", u"Lang"}, {u".ABC", u"Lang"},
      {u".c", u"C"},      {u".", u"C"},      // the trailing ";" adds the bare dot
      {u".x", u"Other"},  {u".zz", u""},     // a repeated name takes the first line's list
      {u"", u""},         {u".none", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(LangOfExtension(links.ExtLangMap, c.ext), c.lang);
  EXPECT_EQ(FindExtEntry(links.ExtLangMap, u".zz"), -1);
  EXPECT_EQ(links.ExtLangMap[0], u".abc=Lang");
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
