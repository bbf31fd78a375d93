// Widget tests of TOVSynTextViewer: what the back buffer shows.
#include "textview/qt/ViewerFixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/FakeProgress.h"

namespace orvel {
namespace {

using test::Rgb;
using test::Viewer;

TEST_F(Viewer, EmptyDocumentShowsOnlyTheBackground) {
  EXPECT_EQ(v->GetTopIndex(), -1);
  EXPECT_EQ(v->GetRowCount(), 0);
  EXPECT_EQ(v->GetGutterWidth(), 2 + 12);
  v->SetColor(0x123456);
  v->repaint();
  QApplication::processEvents();
  EXPECT_EQ(Span(50, Rgb(0x123456)), std::make_pair(0, v->viewport()->width()));
}

TEST_F(Viewer, BitmapCharactersAdvanceByTheirBytes) {
  v->SetShowLineNum(false);
  v->SetLeftMargin(0);
  Load({u"한a\tb"});
  // Under a selected character, the line space is filled in the selection
  // colour exactly as wide as the character's advance.
  const QRgb sel = Rgb(v->GetForeColor());
  const std::pair<int, int> expected[] = {{0, 16}, {16, 24}, {24, 24 + 32}, {56, 64}};
  for (int i = 0; i < 4; ++i) {
    v->SetSelStart({i, 0});
    v->SetSelEnd({i, 0});
    EXPECT_EQ(Span(2 + 16, sel), expected[i]) << i;
  }
}

// The ink of code point cp in Unifont's .hex file, row by row; empty when
// Unifont has no glyph for it.
std::vector<std::vector<bool>> UnifontInk(char32_t cp) {
  std::ifstream in(ORVEL_UNIFONT_HEX);
  char key[16];
  std::snprintf(key, sizeof key, "%04X:", unsigned(cp));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) != 0) continue;
    const std::string hex = line.substr(std::strlen(key));
    const size_t width = hex.size() / 4;  // 32 digits: 8 pixels, 64: 16
    std::vector<std::vector<bool>> rows(16, std::vector<bool>(width));
    for (size_t y = 0; y < 16; ++y)
      for (size_t x = 0; x < width; ++x) {
        const int digit = std::stoi(hex.substr(y * width / 4 + x / 4, 1), nullptr, 16);
        rows[y][x] = (digit >> (3 - x % 4)) & 1;
      }
    return rows;
  }
  return {};
}

TEST_F(Viewer, CharactersOutsideTheCodePageAreDrawnWithTheirUnifontGlyphs) {
  v->SetShowLineNum(false);
  v->SetLeftMargin(0);
  v->SetSPCFont("default.spc");  // the symbols, as the main window sets them
  // A no-break space, a typographic quote (code page 949 has it), a CJK
  // ideograph outside code page 949, the mark of a zero byte, a lone
  // surrogate (no glyph anywhere: "?").
  Load({u"\u00A0\u201C\u3400\u2400\xD800x"});
  const std::pair<int, int> advances[] = {{0, 8}, {8, 24}, {24, 40}, {40, 56}, {56, 64}, {64, 72}};
  const QRgb sel = Rgb(v->GetForeColor());
  for (int i = 0; i < 6; ++i) {
    v->SetSelStart({i, 0});
    v->SetSelEnd({i, 0});
    EXPECT_EQ(Span(2 + 16, sel), advances[i]) << i;
  }
  v->Deselect();
  const QRgb ink = Rgb(v->GetForeColor()), paper = Rgb(v->GetBackColor());
  const int top = v->GetTopMargin();
  struct Glyph {
    char32_t cp;
    int x;
  } glyphs[] = {{0x00A0, 0}, {0x201C, 8 + 4}, {0x3400, 24}, {0x2400, 40}, {u'?', 56}};
  for (const Glyph& g : glyphs) {
    const auto rows = UnifontInk(g.cp);
    ASSERT_EQ(rows.size(), 16u) << std::hex << unsigned(g.cp);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < int(rows[size_t(y)].size()); ++x)
        ASSERT_EQ(Pixel(g.x + x, top + y), rows[size_t(y)][size_t(x)] ? ink : paper)
            << std::hex << unsigned(g.cp) << std::dec << " at " << x << "," << y;
  }
  // Hit testing and the layout's width follow the same widths.
  const int columns[] = {0, 1, 1, 2, 2, 3, 3, 4, 5};
  for (int cell = 0; cell < 9; ++cell) EXPECT_EQ(v->GetCharLocationAt(X(cell), Y(0), false).X, columns[cell]) << cell;
  EXPECT_EQ(v->GetMaxStrWidth(), 72);
}

TEST_F(Viewer, SelectionBarsReachTheRightEdgeOnlyAcrossLines) {
  Load({u"abc", u"", u"def"});
  const QRgb sel = Rgb(v->GetForeColor());
  const int right = v->viewport()->width() - 1;
  v->SetSelStart({1, 0});
  v->SetSelEnd({1, 2});
  EXPECT_EQ(Pixel(v->GetGutterWidth() + 2, Y(1)), sel);  // the empty line: a full-width bar
  EXPECT_EQ(Pixel(right, Y(1)), sel);
  EXPECT_EQ(Pixel(right, Y(0)), sel);  // after the selected end of "abc"
  EXPECT_NE(Pixel(right, Y(2)), sel);  // "f" is not selected
  v->SetSelStart({0, 2});
  v->SetSelEnd({2, 2});  // within one line: never to the edge
  EXPECT_NE(Pixel(right, Y(2)), sel);
  EXPECT_EQ(Pixel(X(2), 2 + 2 * 18 + 17), sel);  // the line space under it

  // A selected last character cut by the right edge: the bar after it has
  // no room left and is simply not drawn.
  if ((v->viewport()->width() - v->GetGutterWidth()) % 8 == 0) v->SetLeftMargin(6);
  const int room = v->viewport()->width() - v->GetGutterWidth();
  Load({std::u16string(size_t(room / 8 + 1), u'x'), u"y"});
  v->SelectAll();
  EXPECT_EQ(Pixel(right, 2 + 16), sel);  // the line space under the cut character
}

TEST_F(Viewer, RowInsideACommentOpenedFarAboveUsesTheCommentColours) {
  std::vector<std::u16string> lines = {u"int a; /* opened here"};
  for (int i = 0; i < 1000; ++i) lines.push_back(u"still inside");
  lines.push_back(u"closed */ int b;");
  for (int i = 0; i < 50; ++i) lines.push_back(u"after");
  v->SetSynLang(u"Test");
  Load(lines);
  ASSERT_TRUE(v->GetStyledDrawing());
  v->SetTopIndex(1000);
  ASSERT_EQ(v->GetTopIndex(), 1000);
  EXPECT_EQ(v->GetLastStyle(999), 2);

  const QRgb commentText = qRgb(0, 0x80, 0), commentBack = qRgb(0xFF, 0xFF, 0xE0);
  // Every pixel of the first character cell of rows 1000 and 1001 ("c" of
  // "closed" is still in the comment) is ink or paper of the comment.
  for (int row = 0; row < 2; ++row) {
    int back = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) {
        const QRgb p = Pixel(v->GetGutterWidth() + x, 2 + 18 * row + y);
        EXPECT_TRUE(p == commentText || p == commentBack) << row << " " << x << "," << y;
        back += p == commentBack;
      }
    EXPECT_GT(back, 0);
  }
  // After the comment closed, "int" is in Normal colours.
  EXPECT_EQ(Pixel(v->GetGutterWidth() + 8 * 11, 2 + 18 + 1), qRgb(255, 255, 255));
  // The line numbers are drawn in the LineNum style.
  EXPECT_EQ(Pixel(1, 3), qRgb(0xC0, 0xC0, 0xC0));

  // Switching highlighting off draws in the plain colours.
  v->SetEnableHighlighting(false);
  EXPECT_EQ(Pixel(v->GetGutterWidth() + 1, 3), Rgb(v->GetBackColor()));
}

TEST_F(Viewer, ScrollingByRowsDrawsOnlyTheNewRows) {
  v->SetSynLang(u"Test");
  std::vector<std::u16string> lines = Numbered(200);
  lines[40] = u"/* a comment";
  lines[60] = u"ends */";
  Load(lines);
  std::vector<int32_t> drawn;
  v->OnDrawLine = [&](TOVSynTextViewer*, QPainter&, int32_t index, int32_t, int32_t) { drawn.push_back(index); };
  v->SetTopIndex(30);
  const int32_t page = v->GetPageRows();
  ASSERT_GT(page, 5);

  struct Case {
    int32_t to;
    std::vector<int32_t> rows;
  } cases[] = {
      {31, {31 + page - 2, 31 + page - 1}},  // down by one: the new row and the one above it
      {28, {28, 29, 30}},                    // up by three
      {33, {}},                              // down by five: six rows
  };
  for (int d = 0; d < 6; ++d) cases[2].rows.push_back(33 + page - 6 + d);
  for (const Case& c : cases) {
    drawn.clear();
    v->SetTopIndex(c.to);
    EXPECT_EQ(drawn, c.rows) << c.to;
    // The moved image equals a full redraw.
    const QImage scrolled = v->BackBuffer().copy();
    v->DrawScreen(false);
    EXPECT_TRUE(scrolled == v->BackBuffer()) << c.to;
  }
}

TEST_F(Viewer, LineNumbersCountDisplayRows) {
  std::vector<int32_t> widths, indexes;
  v->OnDrawLine = [&](TOVSynTextViewer*, QPainter&, int32_t index, int32_t, int32_t width) {
    indexes.push_back(index);
    widths.push_back(width);
  };
  const int32_t room = v->viewport()->width() - v->GetGutterWidth();
  Load({std::u16string(size_t(room / 8 * 2 + 3), u'x'), u"next"});  // three rows when wrapped
  indexes.clear();
  v->SetWordWrap(true);
  EXPECT_EQ(v->GetRowCount(), 4);
  EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(widths.back(), 8 + 4);
  EXPECT_EQ(v->WrapedToOrigin({1, 2}), (TPoint{2 * (room / 8) + 1, 0}));
  EXPECT_EQ(v->OriginToWraped({0, 1}), (TPoint{0, 3}));
  widths.clear();
  v->SetShowLineNum(false);
  EXPECT_EQ(widths.back(), 0);
}

TEST_F(Viewer, SettersLayOutAgain) {
  Load({std::u16string(40, u'\t'), u"x"});
  v->SetWordWrap(true);
  const int32_t room = v->viewport()->width() - v->GetGutterWidth();
  EXPECT_EQ(v->GetRowCount(), (40 + room / 32 - 1) / (room / 32) + 1);  // tabs of 4 cells
  v->SetTabWidth(1);
  EXPECT_EQ(v->GetRowCount(), (40 + room / 8 - 1) / (room / 8) + 1);
  const int32_t page = v->GetPageRows();
  v->SetLineSpace(20);  // rows of 36 pixels
  EXPECT_EQ(v->GetPageRows(), (v->viewport()->height() - 2 + 35) / 36);
  EXPECT_LT(v->GetPageRows(), page);

  v->SetUseBitmapFont(false);
  QFont big = v->font();
  big.setPixelSize(30);
  v->setFont(big);
  EXPECT_EQ(v->GetLineHeight(), QFontMetrics(big).height());
  EXPECT_EQ(v->GetPageRows(),
            (v->viewport()->height() - 2 + 20 + QFontMetrics(big).height() - 1) / (20 + QFontMetrics(big).height()));
}

TEST_F(Viewer, WindowsFontModeDrawsWithTheFont) {
  Load({u"Hello 한글", u"second"});
  v->SetUseBitmapFont(false);
  EXPECT_EQ(v->GetLineHeight(), QFontMetrics(v->font()).height());
  const QRgb back = Rgb(v->GetBackColor());
  int ink = 0;
  for (int y = 2; y < 2 + v->GetLineHeight(); ++y)
    for (int x = v->GetGutterWidth(); x < v->GetGutterWidth() + 60; ++x) ink += Pixel(x, y) != back;
  EXPECT_GT(ink, 20);
  v->SetSelStart({0, 0});
  v->SetSelEnd({0, 0});
  const int hWidth = QFontMetrics(v->font()).horizontalAdvance(QChar(u'H'));
  EXPECT_EQ(Span(2 + v->GetLineHeight(), Rgb(v->GetForeColor())),
            std::make_pair(v->GetGutterWidth(), v->GetGutterWidth() + hWidth));
}

TEST_F(Viewer, AStoppedLongPassLeavesTheTextUnwrappedAndPlain) {
  std::vector<std::u16string> lines;
  for (int i = 0; i < 200000; ++i) lines.push_back(i % 2 ? u"/* a comment */ x" : std::u16string(90, u'w'));
  Load(lines);
  v->SetTopIndex(1000);
  int made = 0;
  TOVSynTextViewer::TLongPass asked{};
  v->OnLongPass = [&](TOVSynTextViewer::TLongPass pass) -> std::unique_ptr<IProgress> {
    ++made;
    asked = pass;
    return std::make_unique<test::FakeProgress>(3);
  };

  v->SetWordWrap(true);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(asked, TOVSynTextViewer::TLongPass::Wrap);
  EXPECT_FALSE(v->GetWordWrap());
  EXPECT_EQ(v->GetRowCount(), 200000);
  EXPECT_EQ(v->GetTopIndex(), 1000);

  v->SetSynLang(u"Test");
  EXPECT_EQ(asked, TOVSynTextViewer::TLongPass::Highlight);
  EXPECT_TRUE(v->GetSynLang().empty());
  EXPECT_FALSE(v->GetStyledDrawing());
  EXPECT_EQ(v->GetLines().GetStyleID(1, 0), 0);

  // Passes that are not stopped end as without a progress.
  v->OnLongPass = [](TOVSynTextViewer::TLongPass) { return std::make_unique<test::FakeProgress>(); };
  v->SetWordWrap(true);
  EXPECT_TRUE(v->GetWordWrap());
  EXPECT_GT(v->GetRowCount(), 200000);
  v->SetSynLang(u"Test");
  EXPECT_EQ(v->GetSynLang(), u"Test");
  EXPECT_NE(v->GetLines().GetStyleID(1, 0), 0);
}

// A highlighting command on a document shown with a language (another
// language, the same one read anew, highlighting switched on) that the user
// stops leaves the viewer as it was: language, IDs, colours, the screen.
TEST_F(Viewer, AStoppedHighlightingCommandLeavesTheViewerAsItWas) {
  dir.Write("syntax/Other.syn", "LineComment1=x\n");
  dir.Write("syntax/Other.sty", "Normal=#FFFFFF,#000080\n");
  std::vector<std::u16string> lines;
  for (int i = 0; i < 100000; ++i) lines.push_back(i % 2 ? u"/* a comment */ x" : u"plain x");
  Load(lines);
  v->SetSynLang(u"Test");
  ASSERT_TRUE(v->GetStyledDrawing());
  const QImage screen = v->BackBuffer().copy();
  const TColor color = v->GetColor();
  auto firstIds = [&] {
    std::vector<int16_t> ids;
    for (int32_t row = 0; row < 4; ++row)
      for (int32_t col = 0; col < v->GetLines().GetLength(row); ++col) ids.push_back(v->GetLines().GetStyleID(row, col));
    return ids;
  };
  const std::vector<int16_t> ids = firstIds();
  ASSERT_NE(ids[7], 0);  // the comment opened on row 1
  auto asBefore = [&](const char* what) {
    EXPECT_EQ(v->GetSynLang(), u"Test") << what;
    EXPECT_TRUE(v->GetStyledDrawing()) << what;
    EXPECT_EQ(v->GetColor(), color) << what;
    EXPECT_EQ(firstIds(), ids) << what;
    EXPECT_TRUE(v->BackBuffer() == screen) << what;
  };
  v->OnLongPass = [](TOVSynTextViewer::TLongPass) { return std::make_unique<test::FakeProgress>(3); };

  v->SetSynLang(u"Other");
  asBefore("another language");
  dir.Write("syntax/Test.sty", "Normal=#FFFFFF,#800000\nComment=#FF0000,#000000\n");
  v->RefreshStyle();
  asBefore("the language read anew");
  v->SetEnableHighlighting(false);
  EXPECT_FALSE(v->GetStyledDrawing());
  v->SetEnableHighlighting(true);
  EXPECT_FALSE(v->GetEnableHighlighting()) << "switched on, stopped: off as before";
  EXPECT_FALSE(v->GetStyledDrawing());
  v->OnLongPass = nullptr;
  v->SetEnableHighlighting(true);
  EXPECT_TRUE(v->GetStyledDrawing());
  EXPECT_NE(v->GetColor(), color) << "the colours read anew";
}

}  // namespace
}  // namespace orvel
