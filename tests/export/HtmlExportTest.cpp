// The page of Save as HTML.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>

#include "platform/Errors.h"
#include "platform/FileUtil.h"
#include "platform/Utf.h"
#include "support/FakePlatformUI.h"
#include "tests/highlight/MarkNotation.h"
#include "viewer/export/HtmlExport.h"
#include "viewer/export/HtmlPageText.h"

namespace orvel::test {
namespace {

class HtmlExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Add("SQL.syn", "Delimiters=;=<\nBlockComment1S=/*\nBlockComment1E=*/\n#Item \"Key words\"\nselect\n");
    folder.Add("SQL.sty", "Normal=#000000,#FFFFF0\nNumber=#FF0000\nItem0=#0000FF,#EEEEEE\n");
  }
  // The page body: the lines between the div's opening and closing lines.
  std::string Body(std::string_view text) {
    TOVSynHighlighter hl(folder.Path());
    hl.SetLang(u"SQL");
    TOVSynStringList lines;
    FillLines(lines, text);
    hl.Execute(&lines);
    page = BuildHtmlPage(lines, hl, "/some/dir/q&a.sql");
    const size_t start = page.find("<div class=\"SQLNormal\">\r\n");
    const size_t end = page.find("</div>\r\n");
    return start == std::string::npos ? "" : page.substr(start + 25, end - start - 25);
  }
  SyntaxFolder folder;
  std::string page;
};

TEST_F(HtmlExportTest, RunsBecomeSpans) {
  struct {
    const char* text;
    const char* body;
  } cases[] = {
      {"x=5<y", "x=<span class=\"SQLNumber\">5</span>&lt;y<br>\r\n"},
      {"a & b > c", "a &amp; b &gt; c<br>\r\n"},
      {"a   b    c", "a&nbsp;&nbsp; b&nbsp;&nbsp;&nbsp;&nbsp;c<br>\r\n"},
      {"\tx", "&nbsp; x<br>\r\n"},
      // A browser drops a plain space at a line's start; later single
      // spaces stay plain.
      {" * text", "&nbsp;* text<br>\r\n"},
      {" ", "&nbsp;<br>\r\n"},
      {"  x", "&nbsp;&nbsp;x<br>\r\n"},
      {"   x y", "&nbsp;&nbsp; x y<br>\r\n"},
      {" 5", "&nbsp;<span class=\"SQLNumber\">5</span><br>\r\n"},
      {"/* a\n b */", "<span class=\"SQLComment\">/* a<br>\r\n&nbsp;b */</span><br>\r\n"},
      {"select 10", "<span class=\"SQLKey_words\">select</span> <span class=\"SQLNumber\">10</span><br>\r\n"},
      {"1\n2 /* a\nb\nc */ 3",
       "<span class=\"SQLNumber\">1</span><br>\r\n"
       "<span class=\"SQLNumber\">2</span> <span class=\"SQLComment\">/* a<br>\r\nb<br>\r\nc */</span> "
       "<span class=\"SQLNumber\">3</span><br>\r\n"},
      {"", "<br>\r\n"},
      {"\xED\x95\x9C \xF0\x9F\x98\x80", "\xED\x95\x9C \xF0\x9F\x98\x80<br>\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Body(c.text), c.body) << c.text;
}

TEST_F(HtmlExportTest, PageFrameAndStyleSheet) {
  Body("x");
  const std::string head =
      "<html>\r\n<head>\r\n<title>q&amp;a.sql</title>\r\n\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
      "<style type='text/css'>\r\n"
      "body,p,br {font-family:Courier New, monospace; font-size:9pt}\r\n"
      ".SQLNormal {color:#000000; background-color:#FFFFF0}\r\n"
      ".SQLNumber {color:#FF0000; background-color:#FFFFF0}\r\n"
      ".SQLComment {color:#000000; background-color:#FFFFF0}\r\n";
  EXPECT_EQ(page.substr(0, head.size()), head);
  EXPECT_NE(page.find(".SQLKey_words {color:#0000FF; background-color:#EEEEEE}\r\n</style>\r\n</head>\r\n"
                      "<body bgcolor=\"#FFFFF0\">\r\n<div class=\"SQLNormal\">\r\n"),
            std::string::npos)
      << "groups without a name get no rule";
  EXPECT_TRUE(page.ends_with("<br>\r\n</div>\r\n</body>\r\n</html>\r\n"));
}

TEST_F(HtmlExportTest, ClassNamesPerSlotAndSelectorsThatStillMatch) {
  folder.Add("C++.syn", "#Item \"Types\"\nint\n");
  TOVSynHighlighter hl(folder.Path());
  hl.SetLang(u"C++");
  hl.AddLang(u"SQL");
  const std::vector<std::u16string> names = BuildStyleClassNames(hl);
  ASSERT_EQ(names.size(), 34u);
  EXPECT_EQ(names[0], u"C++Normal");
  EXPECT_EQ(names[7], u"C++Types");
  EXPECT_EQ(names[8], u"");
  EXPECT_EQ(names[17 + 7], u"SQLKey_words");
  std::string sheet;
  WriteStyleSheet(sheet, names, hl);
  EXPECT_NE(sheet.find("\r\n.C\\+\\+Types {color:"), std::string::npos) << sheet;
}

TEST_F(HtmlExportTest, StackOfOpenRunsGrowsWithoutLimit) {
  // 100 runs that open and never close: every one gets its span.
  TOVSynHighlighter hl(folder.Path());
  hl.SetLang(u"SQL");
  TOVSynStringList lines;
  FillLines(lines, std::string(100, 'x'));
  for (int32_t i = 0; i < 100; ++i) lines.SetStyleID(0, i, ssNumber);
  const std::string out = BuildHtmlPage(lines, hl, "a");
  size_t spans = 0;
  for (size_t p = out.find("<span"); p != std::string::npos; p = out.find("<span", p + 1)) ++spans;
  EXPECT_EQ(spans, 100u);
}

TEST_F(HtmlExportTest, PageIsTheSameHoweverTheBodyIsShared) {
  // Random lines of spaces, escapes, Hangul and surrogate halves with random
  // opening and closing marks, many runs crossing lines: every band cut and
  // thread count must give the page of one band written in order.
  TOVSynHighlighter hl(folder.Path());
  hl.SetLang(u"SQL");
  const char16_t alphabet[] = {u' ', u' ', u'a', u'<', u'&', u'\t', u'\uD55C', 0xD83D, 0xDE00, u'x', u' '};
  std::mt19937 random(7);
  for (int doc = 0; doc < 20; ++doc) {
    TOVSynStringList lines;
    const int rows = 1 + int(random() % 60);
    for (int r = 0; r < rows; ++r) {
      std::u16string text(random() % 12, u' ');
      for (char16_t& c : text) c = alphabet[random() % std::size(alphabet)];
      lines.Add(text.c_str());
      for (size_t col = 0; col < text.size(); ++col)
        if (random() % 3 == 0) lines.SetStyleID(r, int32_t(col), int16_t(int(random() % 7) - 3));
    }
    const std::string whole = BuildHtmlPage(lines, hl, "a", {int64_t(1) << 40, 1});
    for (TPageSharing sharing : {TPageSharing{1, 1}, TPageSharing{1, 4}, TPageSharing{9, 3}, TPageSharing{}})
      ASSERT_EQ(BuildHtmlPage(lines, hl, "a", sharing), whole)
          << "document " << doc << ", bands of " << sharing.BandUnits << " on " << sharing.Threads << " threads";
  }
}

// The page text of a line without marks, written plainly.
std::string PlainPageText(std::u16string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    const bool pairNext = i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF;
    if (c == u' ' && i + 1 < s.size() && s[i + 1] == u' ') {
      out += "&nbsp;&nbsp;";
      ++i;
    } else if (c == u'<' || c == u'>' || c == u'&' || c == u'\t') {
      out += c == u'<' ? "&lt;" : c == u'>' ? "&gt;" : c == u'&' ? "&amp;" : "&nbsp; ";
    } else if (c >= 0xD800 && c <= 0xDBFF && pairNext) {
      out += ToUtf8(s.substr(i, 2));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      out += "\xEF\xBF\xBD";
    } else {
      out += ToUtf8(s.substr(i, 1));
    }
  }
  return out + "<br>\r\n";
}

TEST_F(HtmlExportTest, AVeryLongLineIsWrittenInStretchesWithoutReservingForTheWorstCase) {
  // Space pairs, escapes, Hangul runs and surrogate pairs meet the ends of
  // the stretches the writer takes room for, at every offset.
  std::u16string pattern = u"a  <\uD55C\uD55C\U0001F600\t&   b";
  pattern += char16_t(0xD83D);  // a lone high surrogate
  TSpanTags tags;
  tags.Add("<span class=\"SQLNormal\">");
  for (int offset = 0; offset < int(pattern.size()); ++offset) {
    std::u16string text(size_t(offset), u'x');
    while (text.size() < 140000) text += pattern;
    TOVSynStringList lines;
    lines.Add(text.c_str());
    TPageBuffer page;
    std::vector<int32_t> stack;
    WriteLine(page, lines, 0, tags, stack);
    ASSERT_EQ(page.View(), PlainPageText(text)) << "offset " << offset;
  }
  // The room taken follows what is written, not 50 bytes per character.
  TOVSynStringList lines;
  lines.Add(std::u16string(1000000, u'a').c_str());
  TPageBuffer page;
  std::vector<int32_t> stack;
  WriteLine(page, lines, 0, tags, stack);
  EXPECT_EQ(page.View().size(), 1000006u);
  EXPECT_LT(page.GetCapacity(), 16000000u);
}

TEST_F(HtmlExportTest, ExportWritesOrReports) {
  ScopedFakeUI ui;
  TOVSynHighlighter hl(folder.Path());
  TOVSynStringList lines;
  FillLines(lines, "select 1");
  const std::string out = folder.Path() + "/out.html";
  EXPECT_FALSE(ExportHtml(out, lines, hl, "a.sql")) << "no language";
  hl.SetLang(u"SQL");
  TOVSynStringList empty;
  EXPECT_FALSE(ExportHtml(out, empty, hl, "a.sql")) << "no lines";
  hl.Execute(&lines);
  ASSERT_TRUE(ExportHtml(out, lines, hl, "a.sql"));
  std::string written;
  ASSERT_TRUE(ReadWholeFile(out, written));
  EXPECT_EQ(written, BuildHtmlPage(lines, hl, "a.sql"));
  EXPECT_EQ(ui.busyDepth, 0);
  EXPECT_THROW(ExportHtml(folder.Path() + "/missing/out.html", lines, hl, "a.sql"), EOrvelError);
  EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(HtmlExportTest, ProgressIsToldRowsInOrderAndCanCancel) {
  ScopedFakeUI ui;
  TOVSynHighlighter hl(folder.Path());
  hl.SetLang(u"SQL");
  TOVSynStringList lines;
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "select " + std::to_string(i) + " /* note */\n";
  FillLines(lines, text);
  hl.Execute(&lines);
  const int32_t count = lines.GetCount();
  const std::string out = folder.Path() + "/out.html";

  std::vector<int32_t> told;
  ASSERT_TRUE(ExportHtml(out, lines, hl, "a.sql", [&](int32_t done, int32_t rows) {
    EXPECT_EQ(rows, count);
    told.push_back(done);
    return true;
  }));
  ASSERT_FALSE(told.empty());
  EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
  EXPECT_EQ(told.back(), count);
  std::string written;
  ASSERT_TRUE(ReadWholeFile(out, written));
  EXPECT_EQ(written, BuildHtmlPage(lines, hl, "a.sql"));  // watching changes no byte
  const size_t wholeSize = written.size();

  // Cancelled, even at the last word: the old page stays as it was.
  ASSERT_TRUE(WriteFileAtomic(out, "old page"));
  EXPECT_FALSE(ExportHtml(out, lines, hl, "a.sql", [](int32_t, int32_t) { return false; }));
  ASSERT_TRUE(ReadWholeFile(out, written));
  EXPECT_EQ(written, "old page");
  EXPECT_FALSE(ExportHtml(folder.Path() + "/new.html", lines, hl, "a.sql", [](int32_t, int32_t) { return false; }));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/new.html"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 3) << "no temporary file left";
  EXPECT_EQ(ui.busyDepth, 0);

  // On one thread every band is told, and a cancel stops the rest.
  const std::vector<std::u16string> names = BuildStyleClassNames(hl);
  TSpanTags tags;
  for (const std::u16string& name : names) tags.Add("<span class=\"" + ToUtf8(name) + "\">");
  TPageBuffer page;
  int calls = 0;
  EXPECT_FALSE(WriteBody(page, lines, tags, {1024, 1}, [&](int32_t done, int32_t) {
    EXPECT_LT(done, count);
    return ++calls < 2;
  }));
  EXPECT_EQ(calls, 2);
  EXPECT_LT(page.View().size(), wholeSize / 4);
}

}  // namespace
}  // namespace orvel::test
