// Widget tests of TOVSynTextViewer, run offscreen: what the back buffer
// shows, what mouse and keys select and scroll, the clipboard and drops.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUrl>
#include <filesystem>

#include "platform/ProgramFolder.h"
#include "support/FakePlatformUI.h"
#include "support/TempDir.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/highlight/Ovsynhighlighter.h"
#include "viewer/textview/Ovsyntextviewer.h"

namespace orvel {
namespace {

// A language of our own: block comments /* */ in green on light yellow,
// line numbers in blue on grey.
constexpr const char* kTestSyn = "Delimiters= ;,()\nBlockComment1S=/*\nBlockComment1E=*/\n";
constexpr const char* kTestSty =
    "Normal=#000000,#FFFFFF\nComment=#008000,#FFFFE0\nLineNum=#0000FF,#C0C0C0\n";

QRgb Rgb(TColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

class Viewer : public ::testing::Test {
 protected:
  // The program folder of the build (bin/ beside tests/), for its fonts.
  static std::string BinDir() {
    const char* bin = std::getenv("ORVEL_BIN_DIR");
    return bin ? std::string(bin) : DirName(ProgramFolder()) + "/bin";
  }
  void SetUp() override {
    dir.Write("syntax/Test.syn", kTestSyn);
    dir.Write("syntax/Test.sty", kTestSty);
    savedFolder = ProgramFolder();
    std::filesystem::create_directory_symlink(BinDir() + "/Fonts", dir.File("Fonts"));
    SetProgramFolder(dir.Path());
    v = std::make_unique<TOVSynTextViewer>();
    v->resize(420, 320);
    v->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    v.reset();
    SetProgramFolder(savedFolder);
  }

  void Load(const std::vector<std::u16string>& lines) {
    TOVSynStringList& l = v->GetLines();
    l.BeginUpdate();
    l.Clear();
    for (const auto& s : lines) l.Add(s);
    l.EndUpdate();
  }
  static std::vector<std::u16string> Numbered(int n) {
    std::vector<std::u16string> lines;
    for (int i = 0; i < n; ++i) lines.push_back(u"line " + std::u16string(std::to_string(i).begin(), std::to_string(i).end()));
    return lines;
  }
  QRgb Pixel(int x, int y) const { return v->BackBuffer().pixel(x * v->PixelScale(), y * v->PixelScale()); }
  // Bitmap mode: the middle of cell `cell` of display row `row` on screen.
  int X(int cell) const { return v->GetGutterWidth() + 8 * cell + 4; }
  int Y(int row) const { return v->GetTopMargin() + 18 * row + 8; }

  void Mouse(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent ev(type, QPointF(x, y), v->viewport()->mapToGlobal(QPointF(x, y)), button, held, mods);
    QApplication::sendEvent(v->viewport(), &ev);
  }
  void Drag(int x0, int y0, int x1, int y1, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonPress, x0, y0, Qt::LeftButton, Qt::LeftButton, mods);
    Mouse(QEvent::MouseMove, x1, y1, Qt::NoButton, Qt::LeftButton, mods);
    Mouse(QEvent::MouseButtonRelease, x1, y1, Qt::LeftButton, Qt::NoButton, mods);
  }
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent ev(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(v.get(), &ev);
  }
  // The x range [first, last + 1) of row y's pixels in colour c.
  std::pair<int, int> Span(int y, QRgb c) const {
    int first = -1, last = -1;
    for (int x = 0; x < v->viewport()->width(); ++x)
      if (Pixel(x, y) == c) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last + 1};
  }

  test::ScopedFakeUI ui;
  test::TempDir dir;
  std::string savedFolder;
  std::unique_ptr<TOVSynTextViewer> v;
};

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

TEST_F(Viewer, SelectionBarsReachTheRightEdgeOnlyAcrossLines) {
  Load({u"abc", u"", u"def"});
  const QRgb sel = Rgb(v->GetForeColor());
  const int right = v->viewport()->width() - 1;
  v->SetSelStart({1, 0});
  v->SetSelEnd({1, 2});
  EXPECT_EQ(Pixel(v->GetGutterWidth() + 2, Y(1)), sel);  // the empty line: a full-width bar
  EXPECT_EQ(Pixel(right, Y(1)), sel);
  EXPECT_EQ(Pixel(right, Y(0)), sel);    // after the selected end of "abc"
  EXPECT_NE(Pixel(right, Y(2)), sel);    // "f" is not selected
  v->SetSelStart({0, 2});
  v->SetSelEnd({2, 2});                  // within one line: never to the edge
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

TEST_F(Viewer, MouseDragsSelect) {
  Load({u"0123456789", u"abcdef"});
  Drag(X(2), Y(0), X(5), Y(1));  // up to the character before the pointer
  EXPECT_EQ(v->GetSelText(), u"23456789\r\nabcde");
  Drag(X(3), Y(0), X(40), Y(0));  // to the right of the end
  EXPECT_EQ(v->GetSelText(), u"3456789");
  Drag(X(3), Y(1), X(3), Y(1));   // back where it started: the character under the pointer
  EXPECT_EQ(v->GetSelText(), u"d");
  Drag(X(3), Y(1), 2, Y(0));      // backwards into the gutter: from the line's start
  EXPECT_EQ(v->GetSelText(), u"0123456789\r\nabc");

  // A plain click, then shift-clicks extend from it.
  Drag(X(1), Y(0), X(1), Y(0));
  Drag(X(4), Y(1), X(4), Y(1), Qt::ShiftModifier);
  EXPECT_EQ(v->GetSelText(), u"123456789\r\nabcd");
  Drag(X(2), Y(1), X(2), Y(1), Qt::ShiftModifier);
  EXPECT_EQ(v->GetSelText(), u"123456789\r\nab");

  // A double click clears the selection.
  int dbl = 0;
  v->OnDblClick = [&](TOVSynTextViewer*) { ++dbl; };
  Mouse(QEvent::MouseButtonDblClick, X(1), Y(0), Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, X(1), Y(0), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(dbl, 1);
  EXPECT_FALSE(v->IsSelection());
}

TEST_F(Viewer, DraggingPastTheTopScrollsEveryFiftyMilliseconds) {
  Load(Numbered(300));
  v->SetTopIndex(100);
  Mouse(QEvent::MouseButtonPress, X(1), Y(3), Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, X(1), 4, Qt::NoButton, Qt::LeftButton);
  // One row per tick: three rows take at least two more ticks after the
  // first, however slow the machine.
  QElapsedTimer t;
  t.start();
  while (v->GetTopIndex() > 97 && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(v->GetTopIndex(), 97);
  EXPECT_GE(t.elapsed(), 2 * 50 - 10);
  const int32_t scrolled = v->GetTopIndex();
  // Back inside the margin: the scrolling stops.
  Mouse(QEvent::MouseMove, X(1), Y(5), Qt::NoButton, Qt::LeftButton);
  t.restart();
  while (t.elapsed() < 200) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(v->GetTopIndex(), scrolled);
  Mouse(QEvent::MouseButtonRelease, X(1), Y(5), Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(v->IsSelection());
  EXPECT_EQ(v->GetSelStart(), (TPoint{0, 103}));  // the anchor, less the character under it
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
      {28, {28, 29, 30}},                      // up by three
      {33, {}},                                // down by five: six rows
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

TEST_F(Viewer, KeysScrollWithoutModifiers) {
  Load(Numbered(100));
  int keyDowns = 0;
  v->OnKeyDown = [&](TOVSynTextViewer*, QKeyEvent*) { ++keyDowns; };
  const int32_t page = v->GetPageRows();
  const int32_t last = 100 - page + 1;
  Key(Qt::Key_Down);
  EXPECT_EQ(v->GetTopIndex(), 1);
  Key(Qt::Key_Down, Qt::ControlModifier);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(v->GetTopIndex(), 1);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(v->GetTopIndex(), 1 + page - 1);  // one row of overlap
  Key(Qt::Key_End);
  EXPECT_EQ(v->GetTopIndex(), last);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(v->GetTopIndex(), last);
  v->SetTopIndex(3);
  Key(Qt::Key_PageUp);
  EXPECT_EQ(v->GetTopIndex(), 0);
  Key(Qt::Key_Home);
  EXPECT_EQ(keyDowns, 8);
  EXPECT_EQ(v->verticalScrollBar()->value(), 0);

  // The wheel: three rows a notch, down for a negative delta.
  QWheelEvent wheel(QPointF(50, 50), v->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(v->viewport(), &wheel);
  EXPECT_EQ(v->GetTopIndex(), 6);
}

TEST_F(Viewer, ScrollBarsFollowTheLayout) {
  Load(Numbered(40000));  // beyond 16-bit scroll positions
  QScrollBar* bar = v->verticalScrollBar();
  EXPECT_TRUE(bar->isEnabled());
  EXPECT_EQ(bar->maximum(), 40000 - v->GetPageRows() + 1);
  bar->setValue(39000);  // as the thumb does
  EXPECT_EQ(v->GetTopIndex(), 39000);
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(v->GetTopIndex(), 38999);

  Load({std::u16string(200, u'x')});  // 1,600 pixels: scrolls sideways by 40
  QScrollBar* h = v->horizontalScrollBar();
  EXPECT_TRUE(h->isEnabled());
  h->setValue(2);
  EXPECT_EQ(v->GetHOffset(), 80);
  v->SetWordWrap(true);
  EXPECT_FALSE(h->isEnabled());
  EXPECT_EQ(v->GetHOffset(), 0);
  EXPECT_FALSE(bar->isEnabled());
}

TEST_F(Viewer, ATallerWindowKeepsTheTopRowReachable) {
  Load(Numbered(30));
  v->SetTopIndex(30);
  const int32_t last = 30 - v->GetPageRows() + 1;
  EXPECT_EQ(v->GetTopIndex(), last);
  int changes = 0;
  v->OnTopIndexChanged = [&](TOVSynTextViewer*) { ++changes; };
  v->resize(420, 320 + 18 * 3);  // three rows more: the last row stays in its slot
  EXPECT_EQ(v->GetTopIndex(), last - 3);
  v->resize(420, 1000);  // the whole document fits: from its first row
  EXPECT_EQ(v->GetTopIndex(), 0);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(v->verticalScrollBar()->isEnabled());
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

TEST_F(Viewer, WordWrapSwitchesAndLoadingResetTheView) {
  int changes = 0;
  v->OnTopIndexChanged = [&](TOVSynTextViewer*) { ++changes; };
  const std::string path = dir.Write("text.txt", "first\nsecond\n" + std::string(300, 'y') + "\n");
  v->GetLines().LoadFromFile(path);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(v->GetTopIndex(), 0);
  v->GetLines().BeginUpdate();
  for (int i = 0; i < 100; ++i) v->GetLines().Add(u"more");
  v->GetLines().EndUpdate();
  v->SetTopIndex(50);
  v->SetSelStart({0, 1});
  v->SetSelEnd({2, 1});
  v->GetLines().Add(u"one more");  // edits keep the view
  EXPECT_EQ(v->GetTopIndex(), 50);
  EXPECT_TRUE(v->IsSelection());

  changes = 0;
  v->SetWordWrap(true);
  EXPECT_EQ(changes, 0);
  v->SetWordWrap(false);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(v->GetTopIndex(), 50);

  v->GetLines().LoadFromFile(path);  // a new text: back to the start, no selection
  EXPECT_EQ(v->GetTopIndex(), 0);
  EXPECT_FALSE(v->IsSelection());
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

TEST_F(Viewer, CopiesToTheClipboard) {
  QClipboard* clipboard = QApplication::clipboard();
  Load({u"alpha", u"beta"});
  v->SetSelStart({2, 0});
  v->SetSelEnd({1, 1});
  v->CopyToClipboard();
  EXPECT_EQ(clipboard->text(), QString("pha\r\nbe"));
  v->CopyAll();
  EXPECT_EQ(clipboard->text(), QString("alpha\r\nbeta"));
  EXPECT_EQ(v->GetSelStart(), (TPoint{2, 0}));  // the selection is kept
  EXPECT_TRUE(ui.questions.empty());

  struct Case {
    int lines;
    bool asks;
  } cases[] = {{99999, false}, {100000, true}};
  for (const Case& c : cases) {
    ui.questions.clear();
    ui.answer = false;
    clipboard->setText("before");
    Load(std::vector<std::u16string>(size_t(c.lines), u"x"));
    v->CopyAll();
    ASSERT_EQ(ui.questions.size(), c.asks ? 1u : 0u) << c.lines;
    EXPECT_EQ(clipboard->text() == "before", c.asks) << c.lines;
  }
  EXPECT_EQ(ui.questions[0].caption, u"경고");
  EXPECT_EQ(ui.questions[0].icon, MsgIcon::Warning);
}

TEST_F(Viewer, DroppedFilesReachOnDropFilesInOrder) {
  std::vector<std::string> got;
  v->OnDropFiles = [&](TOVSynTextViewer*, const std::vector<std::string>& paths) { got = paths; };
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile("/tmp/b.txt"), QUrl::fromLocalFile("/tmp/a.txt"),
                QUrl::fromLocalFile("/tmp/파일.txt")});
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(v->viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(v->viewport(), &drop);
  EXPECT_EQ(got, (std::vector<std::string>{"/tmp/b.txt", "/tmp/a.txt", "/tmp/파일.txt"}));
}

}  // namespace
}  // namespace orvel
