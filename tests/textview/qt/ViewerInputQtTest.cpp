// Widget tests of TOVSynTextViewer: mouse, keys, scroll bars, clipboard, drops.
#include "textview/qt/ViewerFixture.h"

namespace orvel {
namespace {

using test::Rgb;
using test::Viewer;

TEST_F(Viewer, MouseDragsSelect) {
  Load({u"0123456789", u"abcdef"});
  Drag(X(2), Y(0), X(5), Y(1));  // up to the character before the pointer
  EXPECT_EQ(v->GetSelText(), u"23456789\r\nabcde");
  Drag(X(3), Y(0), X(40), Y(0));  // to the right of the end
  EXPECT_EQ(v->GetSelText(), u"3456789");
  Drag(X(3), Y(1), X(3), Y(1));  // back where it started: the character under the pointer
  EXPECT_EQ(v->GetSelText(), u"d");
  Drag(X(3), Y(1), 2, Y(0));  // backwards into the gutter: from the line's start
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

TEST_F(Viewer, CopiesToTheClipboard) {
  QClipboard* clipboard = QApplication::clipboard();
  Load({u"alpha", u"beta"});
  v->SetSelStart({2, 0});
  v->SetSelEnd({1, 1});
  v->CopyToClipboard();
  // LF line ends, the convention of the clipboard on this desktop.
  EXPECT_EQ(clipboard->text(), QStringLiteral("pha\nbe"));
  v->CopyAll();
  EXPECT_EQ(clipboard->text(), QStringLiteral("alpha\nbeta"));
  EXPECT_EQ(v->GetSelStart(), (TPoint{2, 0}));  // the selection is kept
  EXPECT_TRUE(ui.questions.empty());

  struct Case {
    int lines;
    bool asks;
  } cases[] = {{99999, false}, {100000, true}};
  for (const Case& c : cases) {
    ui.questions.clear();
    ui.answer = false;
    clipboard->setText(QStringLiteral("before"));
    Load(std::vector<std::u16string>(size_t(c.lines), u"x"));
    v->CopyAll();
    ASSERT_EQ(ui.questions.size(), c.asks ? 1u : 0u) << c.lines;
    EXPECT_EQ(clipboard->text() == QLatin1String("before"), c.asks) << c.lines;
  }
  EXPECT_EQ(ui.questions[0].caption, u"경고");
  EXPECT_EQ(ui.questions[0].icon, MsgIcon::Warning);
}

// Needs a clipboard with a primary selection (X11): the offscreen
// platform has none, so ctest also runs this test under Xvfb.
TEST_F(Viewer, AMouseSelectionBecomesThePrimarySelection) {
  QClipboard* clipboard = QApplication::clipboard();
  if (!clipboard->supportsSelection()) GTEST_SKIP() << "no primary selection on this platform";
  Load({u"0123456789", u"abcdef"});
  clipboard->setText(QStringLiteral("before"));
  clipboard->setText(QStringLiteral("before"), QClipboard::Selection);
  Drag(X(2), Y(0), X(5), Y(1));
  EXPECT_EQ(clipboard->text(QClipboard::Selection), QStringLiteral("23456789\nabcde"));
  Drag(X(1), Y(0), X(1), Y(0));
  Drag(X(4), Y(1), X(4), Y(1), Qt::ShiftModifier);
  EXPECT_EQ(clipboard->text(QClipboard::Selection), QStringLiteral("123456789\nabcd"));
  EXPECT_EQ(clipboard->text(), QStringLiteral("before")) << "the clipboard itself is left alone";
}

TEST_F(Viewer, DroppedFilesReachOnDropFilesInOrder) {
  std::vector<std::string> got;
  v->OnDropFiles = [&](TOVSynTextViewer*, const std::vector<std::string>& paths) { got = paths; };
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/b.txt")), QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")),
                QUrl::fromLocalFile(QStringLiteral("/tmp/파일.txt"))});
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(v->viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(v->viewport(), &drop);
  EXPECT_EQ(got, (std::vector<std::string>{"/tmp/b.txt", "/tmp/a.txt", "/tmp/파일.txt"}));
}

}  // namespace
}  // namespace orvel
