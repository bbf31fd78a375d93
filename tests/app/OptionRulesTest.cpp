#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/OptionRules.h"
#include "viewer/highlight/SynSyntax.h"

namespace {

using orvel::TEditorRow;
using orvel::TMemIniFile;
using orvel::test::TempDir;

TEST(OptionRules, BitmapFontsOfOneKindAreListedByNameWithoutTheirExtension) {
  TempDir dir;
  for (const char* name : {"Myungjo.han", "default.HAN", "Gothic.Han", "plain.eng", "han", ".han", "x.hanx"})
    dir.Write(name, "");
  std::filesystem::create_directory(dir.File("folder.han"));
  EXPECT_EQ(orvel::ListBitmapFontNames(dir.Path(), "han"),
            (std::vector<std::string>{"Gothic", "Myungjo", "default"}));
  EXPECT_EQ(orvel::ListBitmapFontNames(dir.Path(), "eng"), std::vector<std::string>{"plain"});
  EXPECT_TRUE(orvel::ListBitmapFontNames(dir.File("missing"), "han").empty());
}

TEST(OptionRules, ColorGroupsAreTheSevenFixedStylesAndTheNamedKeywordGroups) {
  orvel::TOVSynLangSyntax syntax;
  syntax.NamesOnly = true;
  syntax.LoadFromLines({u"#Item \"Keywords\"", u"if else", u"#Item \"Types\"", u"int"});
  const std::vector<orvel::TColorGroup> groups = orvel::ColorGroupsOf(&syntax);
  std::vector<std::u16string> names;
  for (const auto& g : groups) names.push_back(g.Name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Normal", u"Number", u"Comment", u"String1", u"String2", u"LineNum",
                                                u"HTMLValue", u"Keywords", u"Types"}));
  EXPECT_EQ(groups[0].LocalID, orvel::ssNormal);
  EXPECT_EQ(groups[6].LocalID, orvel::ssHTMLValue);
  EXPECT_EQ(groups[8].LocalID, orvel::ssItem0 + 1);  // the ninth entry is Item1
  EXPECT_EQ(orvel::ColorGroupsOf(nullptr).size(), 7u);
}

TEST(OptionRules, FontSizeCaptionIsItsNumberOrNine) {
  const struct {
    const char* caption;
    int32_t size;
  } cases[] = {{"12", 12}, {"4", 4}, {"", 9}, {"big", 9}, {"10pt", 9}};
  for (const auto& c : cases) EXPECT_EQ(orvel::FontSizeOfCaption(c.caption), c.size) << c.caption;
}

TEST(OptionRules, EditorRowsKeepEveryLineWithItsOwnCommandInOrder) {
  TMemIniFile ini("");
  ini.SetText("[Editors]\nVim=gvim\nKate=kate\nVim=/opt/vim\nbare line\n[Other]\nA=1\n");
  const std::vector<TEditorRow> rows = orvel::ReadEditorRows(ini);
  EXPECT_EQ(rows,
            (std::vector<TEditorRow>{{"Vim", "gvim"}, {"Kate", "kate"}, {"Vim", "/opt/vim"}, {"bare line", ""}}));

  orvel::WriteEditorRows(ini, {{"Kate", "kate"}, {"Vim", "gvim"}, {"Vim", "/opt/vim"}, {"", "lost"}});
  EXPECT_EQ(ini.GetText(), "[Other]\r\nA=1\r\n\r\n[Editors]\r\nKate=kate\r\nVim=gvim\r\nVim=/opt/vim\r\n=\r\n\r\n");
  orvel::WriteEditorRows(ini, {});
  EXPECT_FALSE(ini.SectionExists("Editors"));  // no editors, no empty section
}

}  // namespace
