// The page of Save as HTML.
#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/FileUtil.h"
#include "support/FakePlatformUI.h"
#include "tests/highlight/MarkNotation.h"
#include "viewer/app/HtmlExport.h"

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
      "body,p,br {font-family:Courier New; font-size:9pt}\r\n"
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

}  // namespace
}  // namespace orvel::test
