// Widget tests of TOVSynTextViewer for Korean readers: search marks behind
// the text, and decomposed Hangul drawn, measured and hit as its syllable
// in both font modes while the text keeps its jamo.
#include "textview/qt/ViewerFixture.h"

namespace orvel {
namespace {

using test::Rgb;
using test::Viewer;

const std::u16string kHan = u"\u1112\u1161\u11AB";  // 한 as jamo

TEST_F(Viewer, MarksPaintBehindTheTextAndTheSelectionOverThem) {
  v->SetShowLineNum(false);
  v->SetLeftMargin(0);
  Load({u"abcdef", u"abcdef"});
  int asked = 0;
  v->OnGetLineMarks = [&](TOVSynTextViewer*, int32_t line, std::vector<TTextSpan>& spans) {
    ++asked;
    if (line == 0) spans = {{1, 2}, {4, 1}};
  };
  v->DrawScreen(true);
  EXPECT_EQ(asked, 2);  // once per drawn line
  const QRgb mark = Rgb(TOVSynTextViewer::kMarkBackColor);
  const int gap = 2 + 16;  // the line space under row 0
  for (int cell = 0; cell < 6; ++cell) {
    const bool marked = cell == 1 || cell == 2 || cell == 4;
    EXPECT_EQ(Pixel(8 * cell + 4, gap) == mark, marked) << cell;
    EXPECT_NE(Pixel(8 * cell + 4, gap + 18), mark) << cell;  // row 1 has none
  }
  // Cell 1's paper is the mark colour, its ink the mark's text colour.
  int paper = 0, ink = 0;
  for (int y = 2; y < 18; ++y)
    for (int x = 8; x < 16; ++x) {
      paper += Pixel(x, y) == mark;
      ink += Pixel(x, y) == Rgb(TOVSynTextViewer::kMarkTextColor);
    }
  EXPECT_GT(ink, 0);
  EXPECT_EQ(paper + ink, 8 * 16);

  v->SetSelStart({2, 0});
  v->SetSelEnd({2, 0});
  EXPECT_EQ(Pixel(8 * 2 + 4, gap), Rgb(v->GetForeColor()));
  EXPECT_EQ(Pixel(8 * 1 + 4, gap), mark);

  v->OnGetLineMarks = nullptr;
  v->DrawScreen(true);
  EXPECT_EQ(Span(gap, mark).first, -1);
}

TEST_F(Viewer, DecomposedHangulIsDrawnMeasuredAndHitAsItsSyllable) {
  v->SetShowLineNum(false);
  Load({u"한x", kHan + u"x", u"하\u11ABx"});  // precomposed, jamo, a syllable and a final jamo
  for (const bool bitmap : {true, false}) {
    SCOPED_TRACE(bitmap ? "bitmap font" : "Windows font");
    v->SetUseBitmapFont(bitmap);
    const int pitch = v->GetLineHeight() + v->GetLineSpace();
    const int s = v->PixelScale();
    const QImage& image = v->BackBuffer();
    const QImage first = image.copy(0, 2 * s, image.width(), v->GetLineHeight() * s);
    for (int row = 1; row < 3; ++row)
      EXPECT_EQ(image.copy(0, (2 + row * pitch) * s, image.width(), v->GetLineHeight() * s), first) << row;

    // The x after the syllable is the x of "x", whatever the units before.
    const int syllable = bitmap ? 16 : QFontMetrics(v->font()).horizontalAdvance(QChar(u'한'));
    const int atX = v->GetGutterWidth() + syllable + 2;
    EXPECT_EQ(v->GetCharLocationAt(atX, 2 + pitch + 2, true), (TPoint{3, 1}));
    EXPECT_EQ(v->GetCharLocationAt(atX, 2 + 2 * pitch + 2, true), (TPoint{2, 2}));
    EXPECT_EQ(v->GetCharLocationAt(v->GetGutterWidth() + 2, 2 + pitch + 2, true), (TPoint{0, 1}));
  }
  // Wrapped as wide as the syllable: all three lines fit the same width.
  v->SetUseBitmapFont(true);
  v->SetWordWrap(true);
  v->resize(v->GetGutterWidth() + 24 + (v->width() - v->viewport()->width()) + 1, v->height());
  QApplication::processEvents();
  EXPECT_EQ(v->GetRowCount(), 3);
  // The text keeps what the file holds.
  v->SelectAll();
  EXPECT_EQ(v->GetSelText(), u"한x\r\n" + kHan + u"x\r\n하\u11ABx");
}

}  // namespace
}  // namespace orvel
