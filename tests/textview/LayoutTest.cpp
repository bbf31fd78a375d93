#include <gtest/gtest.h>

#include "support/FakeProgress.h"
#include "textview/FakeText.h"
#include "viewer/textview/TextLayout.h"

namespace orvel {
namespace {

using test::FakeLines;
using test::FixedMeasurer;
using test::Repeat;

struct Laid {
  FakeLines lines;
  FixedMeasurer font;
  TOVTextLayout layout{lines, font};

  // Lays out as the control does after a change of the text.
  void Lay(int32_t width, int32_t height = 400) {
    layout.SetClientSize(width, height);
    layout.SetLineHeight();
    if (layout.Options.WordWrap) {
      layout.MakeWrapedLines();
    } else {
      layout.UseLinesAsRows();
      layout.MaxStrWidth = layout.GetMaxStrWidth();
    }
  }
  std::vector<int32_t> RowLengths() const {
    std::vector<int32_t> r;
    for (const TOVWrapedLine& w : layout.WrapedLines()) r.push_back(w.Length);
    return r;
  }
};

TEST(Layout, GutterCountsDigitsOfRowCount) {
  Laid t;
  t.Lay(300);
  EXPECT_EQ(t.layout.RowCount, 0);
  EXPECT_EQ(t.layout.GetGutterWidth(), 2 + 12);  // one digit cell and 4 pixels

  for (int i = 0; i < 99; ++i) t.lines.Add(u"x");
  t.Lay(300);
  EXPECT_EQ(t.layout.GetGutterWidth(), 2 + 2 * 8 + 4);
  t.lines.Add(u"x");
  t.Lay(300);
  EXPECT_EQ(t.layout.GetGutterWidth(), 2 + 3 * 8 + 4);

  t.layout.Options.UseBitmapFont = false;  // digits as wide as the font's "0"
  EXPECT_EQ(t.layout.GetGutterWidth(), 2 + 3 * 7 + 4);
  t.layout.Options.ShowLineNum = false;
  EXPECT_EQ(t.layout.GetGutterWidth(), 2);
  EXPECT_EQ(t.layout.LineNumWidth(), 0);
}

TEST(Layout, WrapsByCodePageCellsInBitmapMode) {
  struct Case {
    std::u16string line;
    std::vector<int32_t> rows;
  } cases[] = {
      {Repeat(u"a", 250), {100, 100, 50}},
      {Repeat(u"한", 250), {50, 50, 50, 50, 50}},
      {Repeat(u"a", 100), {100}},                  // exactly fits
      {u"", {0}},                                  // an empty line keeps a row
      {Repeat(u"\t", 30), {25, 5}},                // tabs of 32 pixels, never split
      {Repeat(u"a", 99) + u"한" + u"b", {99, 2}},  // the syllable does not fit in the last cell
  };
  for (const Case& c : cases) {
    Laid t;
    t.lines.Add(c.line);
    t.layout.Options.WordWrap = true;
    t.layout.Options.ShowLineNum = false;
    t.layout.Options.LeftMargin = 0;
    t.Lay(800);
    EXPECT_EQ(t.RowLengths(), c.rows) << t.lines.Line(0).size();
    EXPECT_EQ(t.layout.RowCount, int32_t(c.rows.size()));
  }
}

TEST(Layout, WholeLineWidthSeesEveryTabAndWideCharacter) {
  // A tab or a syllable at any place in a line 8 pixels too wide for one
  // row: the line needs a second row only if the tab counts 32 pixels and
  // the syllable 16.
  for (int k = 0; k < 9; ++k) {
    for (const std::u16string& wide : {std::u16string(u"\t"), std::u16string(u"한")}) {
      const int32_t cells = wide == u"\t" ? 4 : 2;
      Laid t;
      t.lines.Add(Repeat(u"a", k) + wide + Repeat(u"a", 20 - k - cells + 1));
      t.layout.Options.WordWrap = true;
      t.layout.Options.ShowLineNum = false;
      t.layout.Options.LeftMargin = 0;
      t.Lay(8 * 20);
      EXPECT_EQ(t.layout.RowCount, 2) << k << " " << cells;
    }
  }
}

TEST(Layout, WrapsLinesInOrderAndRowsPointBack) {
  Laid t;
  t.lines = {Repeat(u"a", 25), u"", Repeat(u"b", 12)};
  t.layout.Options.WordWrap = true;
  t.layout.Options.ShowLineNum = false;
  t.layout.Options.LeftMargin = 0;
  t.Lay(80);  // ten cells a row
  ASSERT_EQ(t.RowLengths(), (std::vector<int32_t>{10, 10, 5, 0, 10, 2}));
  const auto& w = t.layout.WrapedLines();
  EXPECT_EQ(w[2].Start, 20);
  EXPECT_EQ(w[2].Line, 0);
  EXPECT_EQ(w[3].Line, 1);
  EXPECT_EQ(w[5].Start, 10);
  EXPECT_EQ(w[5].Line, 2);
  EXPECT_EQ(t.layout.Row(5).Text, u"bb");

  // Origin and wrapped positions: a row's end belongs to that row.
  EXPECT_EQ(t.layout.OriginToWraped({10, 0}), (TPoint{10, 0}));
  EXPECT_EQ(t.layout.OriginToWraped({11, 0}), (TPoint{1, 1}));
  EXPECT_EQ(t.layout.OriginToWraped({25, 0}), (TPoint{5, 2}));
  EXPECT_EQ(t.layout.OriginToWraped({26, 0}), kNoPoint);
  EXPECT_EQ(t.layout.OriginToWraped({0, 1}), (TPoint{0, 3}));
  EXPECT_EQ(t.layout.OriginToWraped({0, -1}), kNoPoint);
  EXPECT_EQ(t.layout.WrapedToOrigin({4, 2}), (TPoint{24, 0}));
  EXPECT_EQ(t.layout.WrapedToOrigin({5, 2}), kNoPoint);
  EXPECT_EQ(t.layout.WrapedToOrigin({0, 3}), (TPoint{0, 1}));  // empty row, column 0
  EXPECT_EQ(t.layout.WrapedToOrigin({1, 3}), kNoPoint);
  EXPECT_EQ(t.layout.WrapedToOrigin({0, 6}), kNoPoint);
}

TEST(Layout, WrapsForTheGutterOfTheRowsItMakes) {
  Laid t;
  t.lines = {Repeat(u"a", 100)};
  t.layout.Options.WordWrap = true;
  // One digit before wrapping (14 pixels of gutter), two after: rows of
  // (100 - 22) / 8 = 9 characters, not 10.
  t.Lay(100);
  EXPECT_EQ(t.layout.GetGutterWidth(), 2 + 2 * 8 + 4);
  EXPECT_EQ(t.RowLengths().front(), 9);
  EXPECT_EQ(t.layout.RowCount, 12);
}

TEST(Layout, NarrowClientGivesOneCharacterPerRow) {
  Laid t;
  t.lines = {u"abc", u""};
  t.layout.Options.WordWrap = true;
  t.Lay(5);  // narrower than the gutter
  EXPECT_EQ(t.RowLengths(), (std::vector<int32_t>{1, 1, 1, 0}));

  // Wider than the gutter but narrower than a syllable: the first row of
  // the line stays empty, then one syllable a row.
  Laid u;
  u.lines = {u"한글"};
  u.layout.Options.WordWrap = true;
  u.layout.Options.ShowLineNum = false;
  u.layout.Options.LeftMargin = 0;
  u.Lay(10);
  EXPECT_EQ(u.RowLengths(), (std::vector<int32_t>{0, 1, 1}));
}

TEST(Layout, WindowsFontModeMeasuresThroughTheFont) {
  Laid t;
  t.lines = {u"ab\tc" + Repeat(u"d", 20)};
  t.layout.Options.UseBitmapFont = false;
  t.layout.Options.ShowLineNum = false;
  t.layout.Options.LeftMargin = 0;
  t.Lay(1000);
  EXPECT_EQ(t.layout.LineHeight, 15);
  EXPECT_EQ(t.layout.MaxStrWidth, 24 * 7);  // the extent of the whole line
  EXPECT_EQ(t.layout.CharWidth(u'\t'), 4 * 7);
  EXPECT_EQ(t.layout.HScrollUnit(), 5 * 7);

  t.layout.Options.WordWrap = true;
  t.Lay(70);  // ten narrow characters a row
  // a b tab c d d d = 70 pixels; then ten d's a row, and the last seven.
  EXPECT_EQ(t.RowLengths(), (std::vector<int32_t>{7, 10, 7}));
}

TEST(Layout, MaxStrWidthCountsTabsAsOneCell) {
  Laid t;
  t.lines = {u"\tab", u"한"};
  t.Lay(300);
  EXPECT_EQ(t.layout.MaxStrWidth, 24);
  // A line of fewer units after a longer one can still be the widest.
  Laid wide;
  wide.lines = {u"abcdefghij", u"x", u"한한한한한한", u"abc"};
  wide.Lay(300);
  EXPECT_EQ(wide.layout.MaxStrWidth, 96);
  t.layout.Options.WordWrap = true;
  t.layout.MaxStrWidth = 5;
  EXPECT_EQ(t.layout.GetMaxStrWidth(), 5);  // not kept up to date while wrapping
}

TEST(Layout, PageRowsAndTopIndexClamping) {
  Laid t;
  for (int i = 0; i < 100; ++i) t.lines.Add(u"line");
  t.Lay(300, 2 + 18 * 10 + 1);  // ten rows and a sliver of the eleventh
  EXPECT_EQ(t.layout.PageRows, 11);
  t.layout.TopIndex = 1;
  EXPECT_EQ(t.layout.RowY(3), 2 + 2 * 18);

  struct Case {
    int32_t ask, got;
  } cases[] = {{-5, 0}, {0, 0}, {50, 50}, {90, 90}, {91, 90}, {1000, 90}};
  for (const Case& c : cases) EXPECT_EQ(t.layout.ClampTopIndex(c.ask), c.got) << c.ask;

  Laid shortDoc;
  shortDoc.lines = {u"a", u"b"};
  shortDoc.Lay(300, 400);
  EXPECT_EQ(shortDoc.layout.ClampTopIndex(1), 0);

  // No room for a row, or for one only: the top stays on the last row.
  for (int height : {0, 2 + 10}) {
    t.Lay(300, height);
    EXPECT_LE(t.layout.PageRows, 1) << height;
    EXPECT_EQ(t.layout.ClampTopIndex(1000), 99) << height;
  }
}

TEST(Layout, ScrollBarRanges) {
  Laid t;
  for (int i = 0; i < 30; ++i) t.lines.Add(Repeat(u"a", 100));  // 800 pixels wide
  t.layout.Options.ShowLineNum = false;
  t.layout.Options.LeftMargin = 0;
  t.Lay(400, 2 + 18 * 10);
  EXPECT_EQ(t.layout.VScrollRange().Max, 30 - 10 + 1);
  EXPECT_EQ(t.layout.VScrollRange().Page, 10);
  EXPECT_EQ(t.layout.VScrollPosFor(25), 21);
  EXPECT_EQ(t.layout.VScrollPosFor(30), -1);

  // 800 / 40 = 20 units, an exact multiple: one unit more; page 10.
  const TScrollRange h = t.layout.HScrollRange();
  EXPECT_TRUE(h.Enabled);
  EXPECT_EQ(h.Page, 10);
  EXPECT_EQ(h.Max, 21 - 10 + 1);
  EXPECT_EQ(t.layout.HScrollPosFor(100), h.Max);

  t.Lay(800, 2 + 18 * 40);
  EXPECT_FALSE(t.layout.VScrollRange().Enabled);
  EXPECT_FALSE(t.layout.HScrollRange().Enabled);
  EXPECT_EQ(t.layout.HScrollPosFor(1), -1);
}

TEST(Layout, WrappingReportsItsLinesAndAStopLeavesOneRowPerLine) {
  Laid t;
  for (int i = 0; i < 200000; ++i) t.lines.Add(i % 5 ? u"short" : Repeat(u"wide ", 40));
  t.layout.Options.WordWrap = true;
  t.Lay(300);
  const std::vector<int32_t> rows = t.RowLengths();
  ASSERT_GT(rows.size(), 200000u);

  test::FakeProgress whole;
  EXPECT_TRUE(t.layout.MakeWrapedLines(&whole));
  EXPECT_EQ(t.RowLengths(), rows);
  ASSERT_GE(whole.Reports.size(), 4u);
  EXPECT_EQ(whole.Reports.front(), std::make_pair(int64_t(0), int64_t(200000)));
  EXPECT_EQ(whole.Reports.back(), std::make_pair(int64_t(200000), int64_t(200000)));
  for (size_t i = 1; i < whole.Reports.size(); ++i) EXPECT_LE(whole.Reports[i - 1].first, whole.Reports[i].first);

  test::FakeProgress stop(3);
  EXPECT_FALSE(t.layout.MakeWrapedLines(&stop));
  EXPECT_EQ(stop.Reports.size(), 3u);
  EXPECT_TRUE(t.layout.WrapedLines().empty());
  EXPECT_EQ(t.layout.RowCount, 200000);
}

}  // namespace
}  // namespace orvel
