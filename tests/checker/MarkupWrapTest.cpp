#include <gtest/gtest.h>

#include "checker/Markup.h"
#include "checker/MarkupWrap.h"

using namespace orvel;

TEST(MarkupWrap, LinesBreakAtSpacesAndRowsReopenTheirStyle) {
  // One unit of width per character of plain text.
  auto measure = [](std::u16string_view s) { return int32_t(GetTextOnly(s).size()); };
  struct Case {
    const char* name;
    std::u16string line;
    int32_t width;
    std::vector<std::u16string> rows;
  } cases[] = {
      {"fits", u"a new version", 20, {u"a new version"}},
      {"breaks at the last space that fits", u"a new version is here", 12, {u"a new", u"version is", u"here"}},
      {"a word wider than the width stays whole", u"abcdefgh ij", 4, {u"abcdefgh", u"ij"}},
      {"bold goes on in the next row",
       u"new <b>1.1.0 (2026-12-24)</b> is out",
       12,
       {u"new <b>1.1.0", u"<b>(2026-12-24)</b>", u"is out"}},
      {"colour and underline too",
       u"<u><c0000FF>x y</c></u> z",
       2,
       {u"<u><c0000FF>x", u"<u><c0000FF>y</c></u>", u"z"}},
      {"a space inside a tag is no break", u"<b >ab cd", 3, {u"<b >ab", u"cd"}},
      {"no spaces", u"abcdef", 3, {u"abcdef"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapMarkupLine(c.line, c.width, measure), c.rows) << c.name;
}
