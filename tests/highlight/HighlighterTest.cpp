// The plain walk: numbers, keywords, comments and strings, written as marks.
#include <gtest/gtest.h>

#include "support/FakePlatformUI.h"
#include "support/FakeProgress.h"
#include "tests/highlight/MarkNotation.h"

namespace orvel::test {
namespace {

const char kDefinition[] = R"(CaseSensitive=1
Delimiters=();,=#.$
BlockComment1S=/*
BlockComment1E=*/
LineComment1=//
StringChar1="
StringChar2='
EscapeChar1=\
#Item "Keywords"
int return
#Item "Preprocessor"
#include #
#Item "Variables" StartWith
$
)";

class HighlighterTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.Add("T.syn", kDefinition); }
  std::string Run(std::string_view text) { return Highlight(folder.Path(), u"T", text); }
  SyntaxFolder folder;
};

struct Case {
  const char* what;
  const char* text;
  const char* marks;
};

TEST_F(HighlighterTest, MarksTheDocument) {
  const Case cases[] = {
      {"keyword, number, line comment", "int x = 10; // note", "[+7]int[-7] x = [+1]10[-1]; [+2]// note[-2]"},
      {"block comment over lines", "a /* one\ntwo\nthree */ b", "a [+2]/* one\ntwo\nthree */[-2] b"},
      {"unclosed block comment", "x /* open\nmore", "x [+2]/* open\nmore[-2]"},
      {"unclosed comment, empty last line", "x /* open\n", "x [+2]/* open[-2]\n"},
      {"closing text overlaps the opening", "/*/ int", "[+2]/*/[-2] [+7]int[-7]"},
      {"string ends with its line", "s = \"abc\nint", "s = [+3]\"abc[-3]\n[+7]int[-7]"},
      {"escape at line end continues", "\"ab\\\ncd\" int", "[+3]\"ab\\\ncd\"[-3] [+7]int[-7]"},
      {"escape onto an empty line", "\"ab\\\n\nint", "[+3]\"ab\\[-3]\n\n[+7]int[-7]"},
      {"string opened at line end", "x \"\ny", "x \"[-3]\ny"},
      {"unclosed string at document end", "\"abc", "[+3]\"abc"},
      {"escaped quote", "\"a\\\"b\" int", "[+3]\"a\\\"b\"[-3] [+7]int[-7]"},
      {"string of kind 2", "'c' 'd", "[+4]'c'[-4] [+4]'d"},
      {"a number whatever follows", "3rd", "[+1]3rd[-1]"},
      {"point as delimiter", "3.14", "3[-1].[+1]14[-1]"},
      {"delimiter opens a keyword", "#include <x>", "[+8]#include[-8] <x>"},
      {"delimiter alone is a keyword", "#foo", "#[-8]foo"},
      {"StartWith group", "$name = 1", "[+9]$name[-9] = 1[-1]"},
      {"tab does not end a word", "int\tx int", "int\tx [+7]int[-7]"},
      {"case counts", "Int INT int", "Int INT [+7]int[-7]"},
      {"words inside strings are not looked up", "\"int\"", "[+3]\"int\"[-3]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.text), c.marks) << c.what;
}

TEST_F(HighlighterTest, OverlongRunsStayUnstyledAndTheWalkGoesOn) {
  const std::string word(600, 'x');
  const std::string digits(512, '7');
  EXPECT_EQ(Run(word + " int"), word + " [+7]int[-7]");
  EXPECT_EQ(Run(digits + " 1"), digits + " 1[-1]");
  // A keyword of exactly 511 characters is still found.
  const std::string longest(511, 'k');
  folder.Add("T.syn", std::string(kDefinition) + longest + "\n");
  EXPECT_EQ(Run(longest), "[+9]" + longest + "[-9]");
}

TEST_F(HighlighterTest, BlockCommentWithoutClosingTextEndsWithItsLine) {
  folder.Add("U.syn", "BlockComment1S={\n#Item \"K\"\nint\n");
  EXPECT_EQ(Highlight(folder.Path(), u"U", "a { b\nint"), "a [+2]{ b[-2]\n[+7]int[-7]");
}

TEST_F(HighlighterTest, KeywordsInsideStringsWithPriorStr) {
  folder.Add("P.syn", "Delimiters=\"\nStringChar1=\"\n#Item \"Todo\" PriorStr1\nTODO\n#Item \"K\"\nint\n");
  EXPECT_EQ(Highlight(folder.Path(), u"P", "\"a TODO int\" int"), "[+3]\"a [+7]TODO[-7] int\"[-3] [+8]int[-8]");
}

TEST_F(HighlighterTest, ExecuteResultsAndBusyCursor) {
  ScopedFakeUI ui;
  TOVSynHighlighter hl(folder.Path());
  TOVSynStringList empty;
  EXPECT_FALSE(hl.Execute(&empty)) << "no language";
  hl.SetLang(u"  T\t");
  EXPECT_EQ(hl.GetLang(), u"T");
  EXPECT_TRUE(hl.Execute(&empty));
  EXPECT_EQ(ui.busyCalls, 0) << "an empty list is left untouched";

  TOVSynStringList lines;
  FillLines(lines, "int");
  ASSERT_TRUE(hl.Execute(&lines));
  EXPECT_EQ(ui.busyCalls, 1);
  EXPECT_EQ(ui.busyDepth, 0);
  // Every run starts from cleared marks.
  ASSERT_TRUE(hl.Execute(&lines));
  EXPECT_EQ(RenderMarks(lines), "[+7]int[-7]");

  TOVSynHighlighter noFolder("");
  noFolder.SetLang(u"T");
  EXPECT_FALSE(noFolder.Execute(&lines));
}

TEST_F(HighlighterTest, SetLangReloadsOnlyForAnotherName) {
  folder.Add("T.sty", "Normal=#000000,#FFFFFF\nNumber=#FF0000\n");
  TOVSynHighlighter hl(folder.Path());
  hl.SetLang(u"T");
  folder.Add("T.sty", "Number=#00FF00\n");
  hl.SetLang(u"T");
  EXPECT_EQ(hl.GetStyles(ssNumber).Text, 0x0000FFu) << "same name: files not read again";
  hl.SetLang(u"t");
  EXPECT_EQ(hl.GetStyles(ssNumber).Text, 0x00FF00u) << "other letter case: reloaded";
  EXPECT_EQ(hl.GetLangCount(), 1);
  hl.SetLang(u"");
  EXPECT_EQ(hl.GetLangCount(), 0);
}

TEST_F(HighlighterTest, MissingFilesGiveNumbersOnlyAndDefaultColours) {
  EXPECT_EQ(Highlight(folder.Path(), u"Nothing", "int 42 // x"), "int [+1]42[-1] // x");
  TOVSynHighlighter hl(folder.Path());
  hl.SetLang(u"Nothing");
  EXPECT_EQ(hl.GetStyles(ssComment), (TOVSynStyleColors{kBlack, kWhite}));
  // Marks of a slot no longer in use (left from an earlier language).
  EXPECT_EQ(hl.GetStyles(17 * 3 + 1), (TOVSynStyleColors{kBlack, kWhite}));
  EXPECT_EQ(hl.GetStyleNameOf(17 * 3 + 8), u"");
}

TEST_F(HighlighterTest, AddLangFillsSlotsOnceAndNamesTheirStyles) {
  folder.Add("C3.syn", "#Item \"First\"\na\n#Item \"Second\"\nb\n#Item \"Third\"\nc\n");
  TOVSynHighlighter hl(folder.Path());
  hl.AddLang(u"C3");
  EXPECT_EQ(hl.GetLangCount(), 0) << "no slot before a language is chosen";
  hl.SetLang(u"T");
  hl.AddLang(u"X");
  hl.AddLang(u"C3");
  hl.AddLang(u"c3");
  hl.AddLang(u"t");
  ASSERT_EQ(hl.GetLangCount(), 3);
  EXPECT_EQ(hl.SlotOf(u"c3"), 2);
  EXPECT_EQ(hl.GetStyleNameOf(17 * 2 + 9), u"Third");
  EXPECT_EQ(hl.GetStyleNameOf(17 * 2 + 2), u"Comment");
  EXPECT_EQ(hl.GetStyleNameOf(17 * 2 + 10), u"") << "group 3 is not defined";
  EXPECT_EQ(hl.GetStyleNameOf(7), u"Keywords");
}

TEST_F(HighlighterTest, RefreshRereadsEveryUsedSlot) {
  folder.Add("T.sty", "Number=#FF0000\n");
  TOVSynHighlighter hl(folder.Path());
  hl.SetLang(u"T");
  folder.Add("T.sty", "Number=#0000FF\n");
  hl.Refresh();
  EXPECT_EQ(hl.GetStyles(ssNumber).Text, 0xFF0000u);
}

// Every ID of the document, row after row.
std::vector<int16_t> AllIds(const TOVSynStringList& lines) {
  std::vector<int16_t> ids;
  for (int32_t row = 0; row < lines.GetCount(); ++row)
    if (const int16_t* p = lines.GetStyles(row)) ids.insert(ids.end(), p, p + lines.GetLength(row));
  return ids;
}

std::string LongDocument() {
  std::string text;
  for (int i = 0; i < 60000; ++i) text += i % 3 ? "int x = 1; // c\n" : "/* one\ntwo */ \"s\"\n";
  return text;
}

TEST_F(HighlighterTest, ProgressReachesTheEndOrAStoppedRunLeavesTheIdsAsBefore) {
  const std::string text = LongDocument();
  TOVSynHighlighter hl(folder.Path());
  hl.SetLang(u"T");
  TOVSynStringList plain;
  FillLines(plain, text);
  ASSERT_TRUE(hl.Execute(&plain));
  const std::string marks = RenderMarks(plain);

  TOVSynStringList reported;
  FillLines(reported, text);
  FakeProgress whole;
  EXPECT_TRUE(hl.Execute(&reported, &whole));
  EXPECT_FALSE(hl.GetStopped());
  EXPECT_EQ(RenderMarks(reported), marks);
  ASSERT_GE(whole.Reports.size(), 4u);
  EXPECT_EQ(whole.Reports.front().first, 0);
  EXPECT_EQ(whole.Reports.back().first, reported.GetCount());
  for (size_t i = 1; i < whole.Reports.size(); ++i) EXPECT_LT(whole.Reports[i - 1].first, whole.Reports[i].first);

  // Stopped on a highlighted document: its IDs stay, byte for byte.
  const std::vector<int16_t> ids = AllIds(reported);
  FakeProgress stop(3);
  EXPECT_FALSE(hl.Execute(&reported, &stop));
  EXPECT_TRUE(hl.GetStopped());
  EXPECT_EQ(stop.Reports.size(), 3u);
  EXPECT_TRUE(AllIds(reported) == ids);
  // Stopped on a document never highlighted: no ID is left from the run.
  TOVSynStringList fresh;
  FillLines(fresh, text);
  FakeProgress stopFresh(3);
  EXPECT_FALSE(hl.Execute(&fresh, &stopFresh));
  EXPECT_TRUE(AllIds(fresh) == std::vector<int16_t>(ids.size(), 0));
  // The next run without a progress colours the whole document again.
  EXPECT_TRUE(hl.Execute(&fresh));
  EXPECT_FALSE(hl.GetStopped());
  EXPECT_EQ(RenderMarks(fresh), marks);
}

// A change of language that the user stops leaves the language shown
// before: its name, slots, colours, IDs, and the row ExecuteFrom resumes at.
TEST_F(HighlighterTest, AStoppedChangeOfLanguageKeepsTheLanguageBefore) {
  folder.Add("T.sty", "Number=#FF0000\n");
  folder.Add("Q.syn", "LineComment1=#\n#Item \"K\"\nx\n");
  folder.Add("Q.sty", "Number=#00FF00\n");
  const std::string text = LongDocument();
  TOVSynHighlighter hl(folder.Path());
  hl.SetLang(u"T");
  TOVSynStringList lines;
  FillLines(lines, text);
  ASSERT_TRUE(hl.Execute(&lines));
  const std::vector<int16_t> ids = AllIds(lines);

  for (const char16_t* other : {u"Q", u"T"}) {  // another language, and the same one read anew
    folder.Add("T.sty", "Number=#0000FF\n");
    FakeProgress stop(3);
    EXPECT_FALSE(hl.ExecuteLang(&lines, other, &stop));
    EXPECT_TRUE(hl.GetStopped());
    EXPECT_EQ(hl.GetLang(), u"T");
    EXPECT_EQ(hl.GetLangCount(), 1);
    EXPECT_EQ(hl.GetStyles(ssNumber).Text, 0x0000FFu) << "the colours read before";
    EXPECT_TRUE(AllIds(lines) == ids);
    folder.Add("T.sty", "Number=#FF0000\n");
  }
  // Lines added after the stop are highlighted from where the walk stood
  // (a whole walk would show the busy cursor).
  ScopedFakeUI ui;
  lines.Add(u"int y;");
  ASSERT_TRUE(hl.ExecuteFrom(&lines, lines.GetCount() - 1));
  EXPECT_EQ(lines.GetStyleID(lines.GetCount() - 1, 0), 7);
  EXPECT_EQ(ui.busyCalls, 0);

  // Not stopped, the new language takes over.
  FakeProgress whole;
  ASSERT_TRUE(hl.ExecuteLang(&lines, u"Q", &whole));
  EXPECT_EQ(hl.GetLang(), u"Q");
  EXPECT_EQ(hl.GetStyles(ssNumber).Text, 0x00FF00u);
  EXPECT_EQ(lines.GetStyleID(0, 0), 0) << "no block comment in Q";
}

}  // namespace
}  // namespace orvel::test
