// The document keeps lines of units below 0x100 as bytes; the layout reads
// them as stored. Every result must be what the same lines give as UTF-16
// (served by the fake, the way every line was read before).
#include <gtest/gtest.h>

#include "textview/FakeText.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/textview/Selection.h"
#include "viewer/textview/StyleReplay.h"
#include "viewer/textview/SynLinesSource.h"

namespace orvel {
namespace {

using test::FakeLines;
using test::FixedMeasurer;
using test::Repeat;

struct Both {
  TOVSynStringList list;
  TSynLinesSource stored{list};
  FakeLines wide;
  FixedMeasurer font;
  TOVTextLayout bytes{stored, font};
  TOVTextLayout units{wide, font};

  explicit Both(const std::vector<std::u16string>& lines) {
    for (const std::u16string& l : lines) {
      list.Add(l);
      wide.Add(l);
    }
  }
  void Lay(const TViewOptions& options, int32_t width) {
    for (TOVTextLayout* l : {&bytes, &units}) {
      l->Options = options;
      l->SetClientSize(width, 400);
      l->SetLineHeight();
      if (options.WordWrap) l->MakeWrapedLines();
      else l->UseLinesAsRows();
      l->MaxStrWidth = l->ComputeMaxStrWidth();
      l->TopIndex = 0;
    }
  }
  // Every row of both layouts is the same; returns the row count.
  int32_t ExpectSameRows() {
    EXPECT_EQ(bytes.RowCount, units.RowCount);
    for (int32_t r = 0; r < units.RowCount; ++r) {
      const TRowText a = bytes.Row(r), b = units.Row(r);
      EXPECT_EQ(a.Line, b.Line) << r;
      EXPECT_EQ(a.Start, b.Start) << r;
      EXPECT_EQ(a.Text, b.Text) << r;
    }
    return units.RowCount;
  }
};

const std::u16string kLatin = u"caf\u00e9\u00a0\u00ff\u00b7\u0080";

std::vector<std::u16string> SampleLines() {
  std::vector<std::u16string> lines = {u"plain ascii",
                                       u"",
                                       u"\ttabs\tin\tbetween\t",
                                       kLatin + Repeat(u"x", 150),
                                       Repeat(u"0123456789", 40),
                                       std::u16string(u"nul\0unit", 8),
                                       u"a\tb" + kLatin + u"\t" + Repeat(u"\u00e9", 60),
                                       u"last"};
  // A tab at every place, early and late in lines around a row's width:
  // whether such a line needs a second row depends on its tab alone.
  for (int k = 0; k <= 20; ++k) {
    lines.push_back(Repeat(u"a", k) + u"\t" + Repeat(u"a", 30));
    lines.push_back(Repeat(u"a", 30) + u"\t" + Repeat(u"\u00e9", k));
  }
  return lines;
}

TEST(StoredLines, LayoutSelectionAndStylesMatchTheSameLinesAsUtf16) {
  const std::vector<std::u16string> lines = SampleLines();
  Both t(lines);
  for (int32_t i = 0; i < t.list.GetCount(); ++i) ASSERT_FALSE(t.list.GetText(i).Wide) << i;

  for (bool bitmap : {true, false}) {
    for (bool wrap : {false, true}) {
      for (int32_t width : {5, 90, 333, 1000}) {
        TViewOptions o;
        o.UseBitmapFont = bitmap;
        o.WordWrap = wrap;
        t.Lay(o, width);
        SCOPED_TRACE(testing::Message() << "bitmap " << bitmap << " wrap " << wrap << " width " << width);
        EXPECT_EQ(t.bytes.MaxStrWidth, t.units.MaxStrWidth);
        t.ExpectSameRows();
        for (int32_t y = 0; y < 400; y += 7)
          for (int32_t x = 0; x < width; x += 5)
            EXPECT_EQ(GetCharLocationAt(t.bytes, x, y, true), GetCharLocationAt(t.units, x, y, true));
      }
    }
  }

  // Selections within a line, across lines, from and to empty lines.
  const std::pair<TPoint, TPoint> ranges[] = {{{2, 3}, {4, 4}}, {{0, 0}, {0, 1}}, {{5, 3}, {3, 6}},
                                              {{0, 1}, {0, 1}}, {{1, 6}, {3, 7}}, {{0, 0}, {3, 7}}};
  for (const auto& [first, last] : ranges) {
    TSelection sel;
    sel.SelStart = first;
    ASSERT_TRUE(sel.SetSelEnd(t.stored, last));
    EXPECT_EQ(GetSelText(t.stored, sel), GetSelText(t.wide, sel)) << first.Y << " " << last.Y;
  }
  TSelection sel{{2, 3}, {4, 4}};
  EXPECT_EQ(GetSelText(t.stored, sel, u"\n"), lines[3].substr(2) + u"\n" + lines[4].substr(0, 5));
  EXPECT_EQ(DocumentEnd(t.stored), DocumentEnd(t.wide));

  // An open style replayed from marks on byte lines.
  t.list.SetStyleID(3, 2, 5);
  t.wide.StylesOf(3)[2] = 5;
  t.list.SetStyleID(6, 4, -5);
  t.wide.StylesOf(6)[4] = -5;
  TStyleCheckpoints a(16), b(16);
  for (int32_t i = 0; i < t.list.GetCount(); ++i) {
    for (int32_t col : {0, 3, 9999}) {
      EXPECT_EQ(ReplayOpenStyle(t.stored, i, col), ReplayOpenStyle(t.wide, i, col)) << i << " " << col;
      EXPECT_EQ(a.OpenStyleAt(t.stored, i, col), b.OpenStyleAt(t.wide, i, col)) << i << " " << col;
    }
  }
}

TEST(StoredLines, LongByteLineWrapsRowByRow) {
  // One line of a mebibyte without a break, tabs and Latin-1 in it.
  std::u16string line;
  while (line.size() < (size_t(1) << 20)) line += u"word\t" + kLatin + u" " + Repeat(u"z", int(line.size() % 97));
  Both t({u"before", line, u"after"});
  ASSERT_FALSE(t.list.GetText(1).Wide);
  TViewOptions o;
  o.WordWrap = true;
  t.Lay(o, 800);
  ASSERT_GT(t.ExpectSameRows(), 10000);
  EXPECT_EQ(t.bytes.MaxStrWidth, t.units.MaxStrWidth);

  // Four rows held at once stay valid, as the drawing and hit tests need.
  TRowText held[4];
  for (int32_t r = 0; r < 4; ++r) held[r] = t.bytes.Row(1000 + r);
  for (int32_t r = 0; r < 4; ++r) EXPECT_EQ(held[r].Text, t.units.Row(1000 + r).Text) << r;

  o.WordWrap = false;
  t.Lay(o, 800);
  EXPECT_EQ(t.bytes.Row(1).Text, line);
  EXPECT_EQ(t.bytes.MaxStrWidth, t.units.MaxStrWidth);

  // Thousands of tabs, each 32 pixels: the line just fits, or needs more
  // than one row, only if every tab is counted.
  Both tabs({Repeat(u"\t\t\ta", 2000)});
  o.WordWrap = true;
  o.ShowLineNum = false;
  o.LeftMargin = 0;
  for (int32_t width : {208000, 207999}) {
    tabs.Lay(o, width);
    EXPECT_EQ(tabs.ExpectSameRows() == 1, width == 208000) << width;
  }
}

TEST(StoredLines, WidestLineOfALongDocumentIsFoundInEveryPart) {
  // A document long enough to be measured in parts, its wide lines at its
  // start, inside parts and at its end, each narrower than the one before.
  const int32_t n = 700000;
  const std::pair<int32_t, std::u16string> wide[] = {{5, Repeat(u"x", 400)},
                                                     {200000, Repeat(u"\u00b7", 150)},
                                                     {450000, Repeat(u"y", 200)},
                                                     {n - 1, Repeat(u"z", 100)}};
  std::vector<std::u16string> lines(size_t(n), u"short line");
  for (const auto& [at, line] : wide) lines[size_t(at)] = line;
  Both t(lines);
  TViewOptions o;
  t.Lay(o, 800);
  int32_t from = 0;
  for (const auto& [at, line] : wide) {
    Both one({line});
    EXPECT_EQ(t.bytes.ComputeMaxStrWidth(from), one.units.ComputeMaxStrWidth()) << at;
    EXPECT_EQ(t.units.ComputeMaxStrWidth(from), one.units.ComputeMaxStrWidth()) << at;
    from = at + 1;
  }
  EXPECT_EQ(t.bytes.ComputeMaxStrWidth(n), 0);
  EXPECT_EQ(t.bytes.ComputeMaxStrWidth(n - 200000), 100 * 8);
}

}  // namespace
}  // namespace orvel
