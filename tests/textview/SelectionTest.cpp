#include <gtest/gtest.h>

#include "textview/FakeText.h"
#include "viewer/textview/Selection.h"

namespace orvel {
namespace {

using test::FakeLines;
using test::FixedMeasurer;
using test::Repeat;

// Bitmap mode, no line numbers, LeftMargin 2: text starts at x = 2, row r
// at y = 2 + 18 r, one cell is 8 pixels.
struct View {
  FakeLines lines;
  FixedMeasurer font;
  TOVTextLayout layout{lines, font};
  TSelection sel;

  explicit View(std::initializer_list<std::u16string> text, bool wrap = false, int32_t width = 400) {
    lines = FakeLines(text);
    layout.Options.ShowLineNum = false;
    layout.Options.WordWrap = wrap;
    layout.SetClientSize(width, 300);
    layout.SetLineHeight();
    if (wrap) layout.MakeWrapedLines();
    else layout.UseLinesAsRows();
    layout.TopIndex = 0;
  }
  static int32_t X(int32_t cell) { return 2 + 8 * cell + 4; }  // middle of a cell
  static int32_t Y(int32_t row) { return 2 + 18 * row + 8; }
  TPoint At(int32_t x, int32_t y) const { return GetCharLocationAt(layout, x, y, false); }
  // A drag from one pixel to another, as the mouse selects.
  std::u16string Drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    auto [start, end] = SelectRange(layout, At(x1, y1), At(x0, y0));
    sel.SelStart = start;
    sel.SetSelEnd(lines, end);
    return GetSelText(lines, sel);
  }
};

TEST(HitTest, FindsColumnsByCells) {
  View v({u"a한\tb", u"", u"xyz"});
  EXPECT_EQ(v.At(View::X(0), View::Y(0)), (TPoint{0, 0}));
  EXPECT_EQ(v.At(View::X(1), View::Y(0)), (TPoint{1, 0}));  // both cells of the syllable
  EXPECT_EQ(v.At(View::X(2), View::Y(0)), (TPoint{1, 0}));
  EXPECT_EQ(v.At(View::X(3), View::Y(0)), (TPoint{2, 0}));  // a tab is four cells
  EXPECT_EQ(v.At(View::X(6), View::Y(0)), (TPoint{2, 0}));
  EXPECT_EQ(v.At(View::X(7), View::Y(0)), (TPoint{3, 0}));
  EXPECT_EQ(v.At(View::X(8), View::Y(0)), (TPoint{kPastEnd, 0}));
  EXPECT_EQ(v.At(1, View::Y(0)), (TPoint{kLeftOfText, 0}));
  EXPECT_EQ(v.At(View::X(0), View::Y(1)), (TPoint{kPastEnd, 1}));
  EXPECT_EQ(v.At(View::X(0), View::Y(5)), kBelowText);
  EXPECT_EQ(v.At(View::X(0), -30), kAboveText);

  // To origin: past the end keeps its cell; the gutter has no position.
  EXPECT_EQ(GetCharLocationAt(v.layout, View::X(9), View::Y(0), true), (TPoint{9, 0}));
  EXPECT_EQ(GetCharLocationAt(v.layout, 1, View::Y(0), true), kNoPoint);

  // Scrolled right by 40 pixels, five cells further on.
  v.layout.HOffset = 40;
  EXPECT_EQ(v.At(View::X(0), View::Y(2)), (TPoint{kPastEnd, 2}));
  EXPECT_EQ(v.At(View::X(0), View::Y(0)), (TPoint{2, 0}));
}

TEST(HitTest, WrappedRowsMapToTheirLines) {
  View v({Repeat(u"a", 12) + u"bcd"}, true, 2 + 80);
  ASSERT_EQ(v.layout.RowCount, 2);
  EXPECT_EQ(v.At(View::X(3), View::Y(1)), (TPoint{3, 1}));
  EXPECT_EQ(GetCharLocationAt(v.layout, View::X(3), View::Y(1), true), (TPoint{13, 0}));
  EXPECT_EQ(GetCharLocationAt(v.layout, View::X(6), View::Y(1), true), kNoPoint);
}

TEST(HitTest, WindowsFontModeUsesExtents) {
  View v({u"ab\tc"});
  v.layout.Options.UseBitmapFont = false;
  v.layout.SetLineHeight();  // 15 + 2: rows at 2 + 17 r
  EXPECT_EQ(v.At(2 + 6, 5), (TPoint{0, 0}));
  EXPECT_EQ(v.At(2 + 7, 5), (TPoint{1, 0}));
  EXPECT_EQ(v.At(2 + 14 + 27, 5), (TPoint{2, 0}));
  EXPECT_EQ(v.At(2 + 14 + 28, 5), (TPoint{3, 0}));
  EXPECT_EQ(v.At(2 + 49, 5), (TPoint{kPastEnd, 0}));
  EXPECT_EQ(GetCharLocationAt(v.layout, 2 + 49, 5, true), (TPoint{5, 0}));
}

TEST(Selection, DragsSelectAsTheMouseDoes) {
  View v({u"0123456789", u"abcdef", u""});
  // From the middle of a line to the right of its end: up to its last character.
  EXPECT_EQ(v.Drag(View::X(4), View::Y(0), View::X(30), View::Y(0)), u"456789");
  // Back to the press position: just the character under the pointer.
  EXPECT_EQ(v.Drag(View::X(4), View::Y(0), View::X(4), View::Y(0)), u"4");
  // To the next character: one character, the end is the one before the pointer.
  EXPECT_EQ(v.Drag(View::X(4), View::Y(0), View::X(5), View::Y(0)), u"4");
  // Backwards over a line end.
  EXPECT_EQ(v.Drag(View::X(2), View::Y(1), View::X(8), View::Y(0)), u"89\r\nab");
  // Above the text: from the start; below it: to the end.
  EXPECT_EQ(v.Drag(View::X(2), View::Y(0), View::X(2), -50), u"01");
  EXPECT_EQ(v.Drag(View::X(2), View::Y(1), View::X(0), View::Y(9)), u"cdef\r\n");
  // Into the gutter of the next line: to the end of the line above.
  EXPECT_EQ(v.Drag(View::X(7), View::Y(0), 1, View::Y(1)), u"789");
  // Starting past a line's end: from the next line's start.
  EXPECT_EQ(v.Drag(View::X(20), View::Y(0), View::X(2), View::Y(1)), u"ab");
}

TEST(Selection, DragsOverWrappedRowsGiveOriginPositions) {
  View v({Repeat(u"a", 10) + u"bcdef"}, true, 2 + 80);
  EXPECT_EQ(v.Drag(View::X(8), View::Y(0), View::X(3), View::Y(1)), u"aabcd");
  EXPECT_EQ(v.sel.First(), (TPoint{8, 0}));
  EXPECT_EQ(v.sel.Last(), (TPoint{12, 0}));
}

TEST(Selection, TextAndMembership) {
  FakeLines lines = {u"abcdef", u"line one", u"xyz", u""};
  TSelection sel;
  sel.SelStart = {1, 2};
  sel.SelEnd = {3, 0};  // ends in either order
  EXPECT_EQ(GetSelText(lines, sel), u"def\r\nline one\r\nxy");

  sel.SelEnd = {0, 3};  // ends on an empty line
  EXPECT_EQ(GetSelText(lines, sel), u"yz\r\n");
  sel.SelStart = {7, 1};
  sel.SelEnd = {5, 1};
  EXPECT_EQ(GetSelText(lines, sel), u"one");

  sel.SelStart = {3, 0};
  sel.SelEnd = {1, 2};
  struct Case {
    int32_t line, column;
    bool in;
  } cases[] = {{0, 2, false}, {0, 3, true}, {0, 99, true}, {1, 0, true}, {2, 1, true}, {2, 2, false}, {3, 0, false}};
  for (const Case& c : cases) EXPECT_EQ(sel.IsLocationInSelText(c.line, c.column), c.in) << c.line << "," << c.column;
  sel.SelStart = {1, 1};
  sel.SelEnd = {3, 1};
  EXPECT_FALSE(sel.IsLocationInSelText(1, 0));
  EXPECT_TRUE(sel.IsLocationInSelText(1, 3));
  EXPECT_FALSE(sel.IsLocationInSelText(2, 2));

  // An end outside the text clears the selection.
  EXPECT_FALSE(sel.SetSelEnd(lines, {8, 2}));
  EXPECT_FALSE(sel.IsSelection());
  EXPECT_EQ(GetSelText(lines, sel), u"");
  EXPECT_EQ(DocumentEnd(lines), (TPoint{0, 3}));
}

}  // namespace
}  // namespace orvel
