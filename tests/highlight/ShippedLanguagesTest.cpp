// The languages that ship in data/: every one loads, is registered, and
// highlights its own sample with keywords, comments, strings and numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/ProgramFolder.h"
#include "platform/Utf.h"
#include "tests/highlight/MarkNotation.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/highlight/LangLinks.h"
#include "viewer/highlight/Ovsynhighlighter.h"

namespace orvel {
namespace {

namespace fs = std::filesystem;

// ORVEL_TEST_DATA is the tests/ folder, beside data/.
std::string DataDir() { return std::string(std::getenv("ORVEL_TEST_DATA")) + "/../data"; }

TEST(ShippedLanguagesTest, EveryRegisteredLanguageHasItsFiles) {
  const TLangLinks links = LoadLangLinks(DataDir() + "/langlink.ini");
  ASSERT_GE(links.MenuNames.size(), 21u);
  std::set<std::u16string> names;
  for (const std::u16string& name : links.MenuNames) {
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(names.insert(name).second) << ToUtf8(name) << " twice";
    const std::string base = DataDir() + "/syntax/" + ToUtf8(name);
    TOVSynLangSyntax syn;
    EXPECT_TRUE(syn.LoadFromFile(base + ".syn")) << base;
    EXPECT_TRUE(syn.GetItems(0).Keywords) << base << ": no keyword group";
    TOVSynLangStyle style;
    EXPECT_TRUE(style.LoadFromFile(base + ".sty")) << base;
    EXPECT_EQ(style.Get(ssNormal).Back, kWhite) << base;
  }
  for (const char16_t* lang : {u"HTML", u"JS", u"CSS"}) EXPECT_TRUE(names.count(lang)) << ToUtf8(lang);
  const char* extensions[] = {".c",    ".h",   ".cpp", ".hpp", ".cc",  ".cs",  ".java", ".js", ".mjs", ".css",
                              ".html", ".htm", ".xml", ".php", ".jsp", ".py",  ".pl",   ".pm", ".rb",  ".sh",
                              ".bash", ".sql", ".pas", ".go",  ".rs",  ".lua", ".ini",  ".mk"};
  for (const char* ext : extensions) EXPECT_FALSE(LangOfExtension(links.ExtLangMap, FromUtf8(ext)).empty()) << ext;
}

TEST(ShippedLanguagesTest, EverySampleGetsKeywordsCommentsStringsAndNumbers) {
  const TLangLinks links = LoadLangLinks(DataDir() + "/langlink.ini");
  std::set<std::u16string> covered;
  for (const auto& entry : fs::directory_iterator(DataDir() + "/samples")) {
    const std::string path = entry.path().string();
    if (!entry.path().filename().string().starts_with("hl-")) continue;
    const std::u16string lang = LangOfExtension(links.ExtLangMap, ExtensionOf(path));
    ASSERT_FALSE(lang.empty()) << path;
    covered.insert(lang);
    TOVSynHighlighter hl(DataDir() + "/syntax");
    hl.SetLang(lang);
    TOVSynStringList lines;
    lines.LoadFromFile(path, teAuto);
    ASSERT_TRUE(hl.Execute(&lines)) << path;
    std::set<int> seen;  // local style IDs of start and end marks, any slot
    for (int32_t row = 0; row < lines.GetCount(); ++row)
      for (int32_t col = 0; lines.Get(row)[col]; ++col)
        if (int id = std::abs(lines.GetStyleID(row, col))) seen.insert(LocalStyleOf(id));
    EXPECT_TRUE(seen.count(ssNumber)) << path << ": no number";
    EXPECT_TRUE(seen.count(ssComment)) << path << ": no comment";
    EXPECT_TRUE(seen.count(ssString1) || seen.count(ssString2)) << path << ": no string";
    EXPECT_TRUE(seen.lower_bound(ssItem0) != seen.end()) << path << ": no keyword";
  }
  EXPECT_EQ(covered.size(), LoadLangLinks(DataDir() + "/langlink.ini").MenuNames.size())
      << "a language without a sample";
}

TEST(ShippedLanguagesTest, HtmlKnowsTheAttributesOfHtml4AndHtml5) {
  // The DocBook pages in /usr/share/doc colour their body with HTML 4's
  // TEXT, LINK, VLINK and ALINK; the rest are a sample of both versions.
  const char* attributes[] = {"TEXT",        "LINK",       "VLINK",        "ALINK",          "bgcolor",
                              "cellpadding", "valign",     "nowrap",       "frameborder",    "accept-charset",
                              "loading",     "popover",    "inputmode",    "referrerpolicy", "itemprop",
                              "onwheel",     "onpageshow", "oncontextmenu"};
  for (const char* name : attributes) {
    const std::string marks =
        test::Highlight(DataDir() + "/syntax", u"HTML", std::string("<body ") + name + "=\"x\">");
    // Attributes are the second group: local style 8 in slot 0.
    EXPECT_NE(marks.find(std::string("[+8]") + name + "[-8]"), std::string::npos) << marks;
  }
}

}  // namespace
}  // namespace orvel
