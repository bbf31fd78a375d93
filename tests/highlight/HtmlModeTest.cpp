// HTML pages: tags, attributes, entities, comments and embedded blocks.
#include <gtest/gtest.h>

#include "tests/highlight/MarkNotation.h"

namespace orvel::test {
namespace {

const char kHtml[] = R"(HTML_LANG=1
StringChar1="
StringChar2='
#Item "Tags"
<html </html> <p </p> <a <script <style
#Item "Attributes"
class href id
#Item "Entities"
&amp; &lt;
)";

const char kJs[] = R"(CaseSensitive=1
Delimiters=()=;"'<>/
LineComment1=//
StringChar1="
#Item "Keywords"
var
)";

const char kPhp[] = R"(HTML_LANG=1
Delimiters=?;$
LangBraceS=<?php
LangBraceE=?>
StringChar1="
#Item "Keywords"
echo
)";

struct Case {
  const char* what;
  const char* text;
  const char* marks;
};

class HtmlModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Add("HTML.syn", kHtml);
    folder.Add("JS.syn", kJs);
    folder.Add("PHP.syn", kPhp);
  }
  void Check(std::u16string_view lang, const Case& c) {
    EXPECT_EQ(Highlight(folder.Path(), lang, c.text), c.marks) << c.what;
  }
  SyntaxFolder folder;
};

// HTML itself is slot 0, so its styles are the local IDs: 7 tags, 8
// attributes, 9 entities, 2 comments, 3/4 quoted values, 6 values.
TEST_F(HtmlModeTest, TagsAttributesEntitiesAndComments) {
  const Case cases[] = {
      {"known tag", "<html>", "[+7]<html>[-7]"},
      {"closing tag", "</html>", "[+7]</html>[-7]"},
      {"unknown tag", "<b x=\"1\">", "<[-7]b x=\"1\">[-7]"},
      {"unknown closing tag", "</b>", "</b>[-7]"},
      {"name and unquoted value", "<p class=main>", "[+7]<p [-7][+8]class[-8]=[+6]main[-6]>[-7]"},
      {"double-quoted value", "<p class=\"main\">", "[+7]<p [-7][+8]class[-8]=[+3]\"main\"[-3]>[-7]"},
      {"single-quoted value", "<p id='x'>", "[+7]<p [-7][+8]id[-8]=[+4]'x'[-4]>[-7]"},
      {"value pending across tags", "<a href=><p class>",
       "[+7]<a [-7][+8]href[-8]=>[-7][+7]<p [-7][+6]class[-6]>[-7]"},
      {"tag over two lines", "<p\nclass=x>", "[+7]<p[-7]\n[+8]class[-8]=x[-6]>[-7]"},
      {"entity", "a &amp; b", "a [+9]&amp;[-9] b"},
      {"unlisted entity", "&copy;", "&copy;"},
      {"& without ;", "a & b;", "a & b;"},
      {"comment", "x <!-- c\nd --> y", "x [+2]<!-- c\nd -->[-2] y"},
      {"stray >", "a > b", "a >[-7] b"},
  };
  for (const Case& c : cases) Check(u"HTML", c);
}

TEST_F(HtmlModeTest, ScriptBlocks) {
  // "JS" takes slot 1: its keywords are 17 + 7 = 24, its strings 20.
  const Case cases[] = {
      {"script walked as JS", "<script>var s;</script><p>", "<script>[+24]var[-24] s;</script>[+7]<p>[-7]"},
      {"closing tag inside a string", "<script>\"</script>\"; var</script>",
       "<script>[+20]\"</script>\"[-20]; [+24]var[-24]</script>"},
      {"upper case opens, only lower case closes", "<SCRIPT>var</SCRIPT>\nvar</script>",
       "<SCRIPT>[+24]var[-24]</SCRIPT>\n[+24]var[-24]</script>"},
      {"document ends inside the block", "<script>var", "<script>[+24]var[-24]"},
  };
  for (const Case& c : cases) Check(u"HTML", c);
}

TEST_F(HtmlModeTest, ServerLanguageBlocks) {
  // PHP is slot 0 and HTML slot 1 (tags 24).
  const Case cases[] = {
      {"brace block", "<p><?php echo \"x\" ?><p>", "[+24]<p>[-24]<?php [+7]echo[-7] [+3]\"x\"[-3] ?>[+24]<p>[-24]"},
      {"brace matched in any case", "<?PHP echo?>", "<?PHP [+7]echo[-7]?>"},
  };
  for (const Case& c : cases) Check(u"PHP", c);
}

TEST_F(HtmlModeTest, OverlongTokensArePassedOver) {
  const std::string name(600, 'n');
  EXPECT_EQ(Highlight(folder.Path(), u"HTML", "<" + name + "> &" + name + "; <p>"),
            "<[-7]" + name + ">[-7] &" + name + "; [+7]<p>[-7]");
  EXPECT_EQ(Highlight(folder.Path(), u"HTML", "<p " + name + "=" + name + "> </" + name + ">"),
            "[+7]<p [-7]" + name + "=" + name + ">[-7] </" + name + ">[-7]");
}

TEST_F(HtmlModeTest, WithoutAnHtmlDefinitionOnlyCommentsAndAngles) {
  SyntaxFolder bare;
  bare.Add("Page.syn", "HTML_LANG=1\n");
  EXPECT_EQ(Highlight(bare.Path(), u"Page", "<p class=\"x\">&amp; <!-- c -->"),
            "<[-24]p class=\"x\">[-24]&amp; [+19]<!-- c -->[-19]");
}

// Random pages built from the pieces that start and end constructs: every
// walk finishes (a stall would hang the test) and leaves marks only on
// characters of the document.
TEST_F(HtmlModeTest, RandomPagesAlwaysFinish) {
  folder.Add("CSS.syn", kJs);
  const char* pieces[] = {"<script>", "</script>", "<style ", "</style>", "<?php", "?>", "<!--",  "-->",
                          "<p",       "</p>",      "<a ",     "=",        "\"",    "'",  "&amp;", "&",
                          ">",        " ",         "\\",      "\n",       "var",   "1",  "/*",    "//"};
  const std::string longRun(600, 'x');
  uint32_t seed = 1;
  for (int doc = 0; doc < 300; ++doc) {
    std::string text;
    for (int i = 0; i < 60; ++i) {
      seed = seed * 1103515245 + 12345;
      const size_t k = (seed >> 16) % (std::size(pieces) + 1);
      text += k == std::size(pieces) ? longRun : std::string(pieces[k]);
    }
    for (const char16_t* lang : {u"HTML", u"PHP"}) {
      const std::string marks = Highlight(folder.Path(), lang, text);
      EXPECT_GE(marks.size(), text.size()) << text;
    }
  }
}

}  // namespace
}  // namespace orvel::test
