// Definition files: settings, keyword groups and the group look-up.
#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/Utf.h"
#include "viewer/highlight/DataFiles.h"
#include "viewer/highlight/SynSyntax.h"

namespace orvel {
namespace {

void Load(TOVSynLangSyntax& syn, std::string_view text) { syn.LoadFromLines(SplitUtf8Lines(text)); }

TEST(SyntaxFileTest, ReadsSettings) {
  TOVSynLangSyntax syn;
  Load(syn,
       "casesensitive=1\nHTML_LANG=x\nDelimiters=;,(\nBlockComment1S=/*\nBlockComment1E=*/\n"
       "LineComment1=//\nLineComment2 =#\nStringChar1=\"'\nEscapeChar1=\\\nLangBraceS=<?\nLangBraceE=?>\n"
       "BlockComment2S=0123456789abcdefXYZ\n");
  EXPECT_TRUE(syn.CaseSensitive) << "keys match in any letter case";
  EXPECT_FALSE(syn.HTML_LANG) << "a value that is not a number counts as 0";
  EXPECT_EQ(syn.Delimiters, u"(,;");
  for (char16_t c : u"(,;") EXPECT_TRUE(c == 0 || syn.IsDelimiter(c));
  EXPECT_FALSE(syn.IsDelimiter(u' '));
  EXPECT_EQ(syn.BlockComment1S, u"/*");
  EXPECT_EQ(syn.LineComment1, u"//");
  EXPECT_EQ(syn.LineComment2, u"") << "a blank before = makes the key miss";
  EXPECT_EQ(syn.StringChar1, u'"');
  EXPECT_EQ(syn.StringChar2, 0);
  EXPECT_EQ(syn.EscapeChar1, u'\\');
  EXPECT_EQ(syn.LangBraceS, u"<?");
  EXPECT_EQ(syn.BlockComment2S, u"0123456789abcde") << "cut to 15 characters";
}

TEST(SyntaxFileTest, ReadsGroupHeadersAndKeywords) {
  TOVSynLangSyntax syn;
  std::string text = "before header\n#Item \"Key words\" PriorStr2 StartWith\nif  else\n\n while\n#Item\n#Item \n";
  for (int i = 1; i <= 10; ++i) text += "#Item \"G" + std::to_string(i) + "\"\nw" + std::to_string(i) + "\n";
  Load(syn, text);
  const TOVSynKeywordGroup& g0 = syn.GetItems(0);
  EXPECT_EQ(g0.Name, u"Key words");
  EXPECT_FALSE(g0.PriorStr1);
  EXPECT_TRUE(g0.PriorStr2);
  EXPECT_TRUE(g0.StartWith);
  ASSERT_TRUE(g0.Keywords);
  // "if  else", then " while" (an empty word first), then the short lines
  // "#Item" and "#Item " that are not headers.
  std::vector<std::u16string> words;
  for (int32_t i = 0; i < g0.Keywords->GetCount(); ++i) words.emplace_back(g0.Keywords->Get(i));
  EXPECT_EQ(words, (std::vector<std::u16string>{u"if", u"else", u"", u"while", u"#Item", u"#Item"}));
  EXPECT_EQ(syn.GetItems(9).Name, u"G9");
  // The eleventh header is ignored: only group 0's empty StartWith keyword
  // takes w10.
  EXPECT_EQ(syn.GetStyleIDOf(u"w10", 0), 7);
  EXPECT_EQ(syn.GetStyleIDOf(u"w9", 0), 16);
  EXPECT_THROW(syn.GetItems(10), ERangeError);
  EXPECT_THROW(syn.GetItems(-1), ERangeError);
  try {
    syn.GetItems(10);
  } catch (const ERangeError& e) {
    EXPECT_NE(e.Message().find(u"TOVSynLangSyntax.GetItems"), std::u16string::npos);
  }
}

TEST(SyntaxFileTest, NamesOnlyReadsNoKeywords) {
  TOVSynLangSyntax syn;
  syn.NamesOnly = true;
  Load(syn, "#Item \"A\" PriorStr1\nx y\n#Item \"B\"\nz\n");
  EXPECT_EQ(syn.GetItems(0).Name, u"A");
  EXPECT_TRUE(syn.GetItems(0).PriorStr1);
  EXPECT_EQ(syn.GetItems(1).Name, u"B");
  EXPECT_FALSE(syn.GetItems(0).Keywords);
  EXPECT_EQ(syn.GetStyleIDOf(u"x", 0), 0);
  syn.Init();
  EXPECT_TRUE(syn.NamesOnly) << "Init keeps the mode";
}

struct LookUp {
  const char* definition;
  const char16_t* word;
  int context;
  int16_t id;
};

TEST(SyntaxFileTest, GetStyleIDOfFollowsTheGroupOrder) {
  const char* startThenExact = "#Item \"A\" StartWith\nget\n#Item \"B\"\ngetter\n";
  const char* priorGaps = "#Item \"A\" PriorStr1\na\n#Item \"B\"\nb\n#Item \"C\" PriorStr1\nc\n";
  const char* emptyPrefix = "#Item \"A\"\nexact\n#Item \"B\" StartWith\n any\n#Item \"C\"\nlater\n";
  const char* twoPrefixes = "#Item \"A\" StartWith\nge\n#Item \"B\" StartWith\ngetV\n";
  const LookUp cases[] = {
      {startThenExact, u"getter", 0, 8},
      {startThenExact, u"getValue", 0, 7},
      {startThenExact, u"ge", 0, 0},
      {priorGaps, u"a", 1, 7},
      {priorGaps, u"c", 1, 0},  // group B ends the scan in strings of kind 1
      {priorGaps, u"c", 0, 9},
      {priorGaps, u"a", 2, 0},
      {emptyPrefix, u"exact", 0, 7},
      {emptyPrefix, u"whatever", 0, 8},
      {emptyPrefix, u"later", 0, 9},
      {twoPrefixes, u"getValue", 0, 8},
      {twoPrefixes, u"gem", 0, 7},
      {"#Item \"A\"\nWHILE\n", u"while", 0, 7},
      {"CaseSensitive=1\n#Item \"A\"\nWHILE\n", u"while", 0, 0},
      {"CaseSensitive=1\n#Item \"A\" StartWith\nWH\n", u"wHILE", 0, 0},
      {"#Item \"A\" StartWith\nWH\n", u"while", 0, 7},
      {"no headers at all\nwhile\n", u"while", 0, 0},
  };
  for (const LookUp& c : cases) {
    TOVSynLangSyntax syn;
    Load(syn, c.definition);
    EXPECT_EQ(syn.GetStyleIDOf(c.word, c.context), c.id) << c.definition << " / " << ToUtf8(c.word);
  }
}

TEST(SyntaxFileTest, LongKeywordsLoadAndMatch) {
  const std::string longWord(300, 'Q');
  TOVSynLangSyntax syn;
  Load(syn, "#Item \"A\"\n" + longWord + "\n");
  const std::u16string lower(300, u'q');
  EXPECT_EQ(syn.GetStyleIDOf(lower.c_str(), 0), 7);
}

TEST(SyntaxFileTest, MissingFileLeavesTheDefinition) {
  TOVSynLangSyntax syn;
  Load(syn, "LineComment1=//\n");
  EXPECT_FALSE(syn.LoadFromFile("/nonexistent/x.syn"));
  EXPECT_EQ(syn.LineComment1, u"//");
}

}  // namespace
}  // namespace orvel
