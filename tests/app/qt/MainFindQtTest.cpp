// The main window's find, go-to, bookmark and auto-scroll commands, driven
// as the user drives them, on a window in a program folder of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "app/qt/MainFormSupport.h"
#include "viewer/app/qt/BookmarkPanel.h"
#include "viewer/app/qt/Find.h"
#include "viewer/app/qt/Goto.h"
#include "viewer/app/qt/GotoAddress.h"
#include "viewer/hexview/qt/Ovhexviewer.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel {
namespace {

using test::MainFormFolder;
using test::NumberedLines;

// Runs the action in the next modal dialog's loop.
void WhenShown(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

// The active modal dialog of class T.
template <class T>
T* Modal() {
  return qobject_cast<T*>(QApplication::activeModalWidget());
}

struct Window {
  explicit Window(const std::string& text, const std::string& settings = "[Style]\r\nBitmapFont=1\r\n")
      : folder(settings) {
    path = folder.Dir.Write("doc.txt", text);
    form = folder.Show();
    form->resize(600, 400);
    form->OpenFile(path, teAuto);
    QApplication::processEvents();
  }
  TOVSynTextViewer& viewer() { return *form->Viewer; }
  MainFormFolder folder;
  std::string path;
  std::unique_ptr<TMainForm> form;
};

TEST(MainFind, FindThenFindNextSelectsEachHit) {
  std::string text = NumberedLines(200);
  text += "needle one needle two\n";
  Window w(text);
  WhenShown([&] {
    TfFind* find = Modal<TfFind>();
    ASSERT_NE(find, nullptr);
    find->cbText->setEditText(QStringLiteral("NEEDLE"));
    find->bFind->click();
  });
  w.form->Find1->trigger();
  EXPECT_EQ(w.viewer().GetSelStart(), (TPoint{0, 200}));
  EXPECT_EQ(w.viewer().GetSelEnd(), (TPoint{5, 200}));
  EXPECT_EQ(w.viewer().GetTopIndex(), w.viewer().GetRowCount() - w.viewer().GetPageRows() + 1);  // clamped
  EXPECT_EQ(w.form->fFind->cbText->itemText(0), QStringLiteral("NEEDLE"));

  w.form->FindNext1->trigger();
  EXPECT_EQ(w.viewer().GetSelStart(), (TPoint{11, 200}));
  EXPECT_TRUE(w.folder.UI.messages.empty());
  w.form->FindNext1->trigger();  // no more hits
  ASSERT_EQ(w.folder.UI.messages.size(), 1u);
  EXPECT_EQ(w.folder.UI.messages[0].text, u"Search string not found!");
  EXPECT_EQ(w.viewer().GetSelStart(), (TPoint{11, 200}));  // unchanged
  EXPECT_EQ(w.form->GetLastHit(), kNoPoint);

  // Up from the view, over the entire scope.
  WhenShown([&] {
    TfFind* find = Modal<TfFind>();
    find->rbBackward->setChecked(true);
    find->rbEntire->setChecked(true);
    find->cbText->setEditText(QStringLiteral("line 7"));
    find->bFind->click();
  });
  w.form->Find1->trigger();
  EXPECT_EQ(w.viewer().GetSelStart(), (TPoint{0, 79}));  // "line 79" is the last to begin so
}

TEST(MainFind, CancelledFindSearchesNothing) {
  Window w("abc\n");
  WhenShown([&] { Modal<TfFind>()->reject(); });
  w.form->Find1->trigger();
  EXPECT_FALSE(w.viewer().IsSelection());
  w.form->FindNext1->trigger();  // nothing searched yet
  EXPECT_TRUE(w.folder.UI.messages.empty());
}

TEST(MainFind, HistoryIsWrittenAtExit) {
  Window w("abc\n", "[FindHistory]\r\n1=older\r\n");
  WhenShown([&] {
    TfFind* find = Modal<TfFind>();
    EXPECT_EQ(find->cbText->count(), 1);
    find->cbText->setEditText(QStringLiteral("abc"));
    find->bFind->click();
  });
  w.form->Find1->trigger();
  w.form->close();
  const std::string ini = w.folder.Settings();
  EXPECT_NE(ini.find("1=abc\r\n2=older"), std::string::npos) << ini;
}

TEST(MainFind, GoToLineAndAddress) {
  Window w(NumberedLines(300));
  WhenShown([&] {
    TfGoto* go = Modal<TfGoto>();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Label1->text(), QStringLiteral("Range: 1 - 300"));
    go->Edit1->setText(QStringLiteral("120"));
    go->Button1->click();
  });
  w.form->GotoLine1->trigger();
  EXPECT_EQ(w.viewer().GetTopIndex(), 119);

  const std::string binary = w.folder.Dir.Write("data.bin", std::string(8192, '\0'));
  w.form->OpenFile(binary, teAuto);
  ASSERT_TRUE(w.form->HexViewer->isVisible());
  WhenShown([&] {
    TfGotoAddress* go = Modal<TfGotoAddress>();
    ASSERT_NE(go, nullptr);
    go->XPEdit1->setText(QStringLiteral("0x1000"));
    go->bGo->click();
  });
  w.form->GotoLine1->trigger();
  EXPECT_EQ(w.form->HexViewer->GetTopIndex(),
            std::min<int64_t>(256, w.form->HexViewer->GetRowCount() - w.form->HexViewer->GetPageRows()));
}

// Pixels of the mark colour in the back buffer's rows [y0, y1).
int MarkPixels(const TOVSynTextViewer& v, int y0, int y1) {
  const QImage& img = v.BackBuffer();
  const int s = v.PixelScale();
  int n = 0;
  for (int y = y0 * s; y < std::min(y1 * s, img.height()); ++y)
    for (int x = 0; x < std::min(40 * s, img.width()); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) == 0x2F7EE3) ++n;
  return n;
}

TEST(MainBookmarks, ToggleMarksTheRowAndListsIt) {
  Window w(NumberedLines(100));
  TOVSynTextViewer& v = w.viewer();
  const int pitch = v.GetLineHeight() + v.GetLineSpace();
  EXPECT_EQ(v.GetLeftMargin(), 2);
  v.SetTopIndex(10);
  w.form->ToggleBookmarkItems[5]->trigger();  // Ctrl+5
  EXPECT_EQ(w.form->GetBookmarks().Get(5), 10);
  EXPECT_EQ(v.GetLeftMargin(), 2 + 16 - 2);
  EXPECT_GT(MarkPixels(v, v.GetTopMargin(), v.GetTopMargin() + pitch), 20);  // on the top row
  EXPECT_EQ(MarkPixels(v, v.GetTopMargin() + pitch, v.GetTopMargin() + 3 * pitch), 0);

  w.form->ToggleBookmark(2, 40);
  ASSERT_EQ(w.form->pBookmarks->lbBookmarks->count(), 2);
  EXPECT_EQ(w.form->pBookmarks->lbBookmarks->item(0)->text(), QStringLiteral("2=line 40"));
  EXPECT_EQ(w.form->pBookmarks->lbBookmarks->item(1)->text(), QStringLiteral("5=line 10"));

  w.form->GotoBookmarkItems[2]->trigger();  // the digit 2 alone
  EXPECT_EQ(v.GetTopIndex(), 40);
  w.form->GotoBookmarkItems[7]->trigger();  // not set: nothing
  EXPECT_EQ(v.GetTopIndex(), 40);

  w.form->GotoBookmarks1->aboutToShow();
  EXPECT_TRUE(w.form->GotoBookmarkItems[2]->isChecked());
  EXPECT_FALSE(w.form->GotoBookmarkItems[3]->isChecked());

  w.form->ToggleBookmark(5, 10);
  w.form->ToggleBookmark(2, 40);  // both cleared: the margin is the setting again
  EXPECT_EQ(v.GetLeftMargin(), 2);
  EXPECT_EQ(w.form->pBookmarks->lbBookmarks->count(), 0);
}

TEST(MainBookmarks, SurviveOpeningAnotherFile) {
  Window w(NumberedLines(100));
  w.form->ToggleBookmark(1, 30);
  const std::string other = w.folder.Dir.Write("other.txt", NumberedLines(50));
  w.form->OpenFile(other, teAuto);
  EXPECT_EQ(w.form->GetBookmarks().Get(1), 30);
  w.form->GotoBookmark(1);
  EXPECT_EQ(w.viewer().GetTopIndex(), 30);
  EXPECT_GT(MarkPixels(w.viewer(), 0, w.viewer().GetLineHeight() + 4), 20);
}

TEST(MainBookmarks, PanelShowsAndGoesOnDoubleClickOrEnter) {
  Window w(NumberedLines(100));
  w.form->ToggleBookmark(3, 60);
  w.form->ShowBookmarks1->trigger();  // B
  EXPECT_TRUE(w.form->ShowBookmarks1->isChecked());
  EXPECT_TRUE(w.form->pBookmarks->isVisible());
  EXPECT_TRUE(w.form->pBookmarks->lbBookmarks->hasFocus() || !QApplication::focusWidget());

  w.form->lbBookmarksDblClick();  // nothing selected: nothing happens
  EXPECT_EQ(w.viewer().GetTopIndex(), 0);
  w.form->pBookmarks->lbBookmarks->setCurrentRow(0);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w.form->pBookmarks->lbBookmarks, &enter);
  EXPECT_EQ(w.viewer().GetTopIndex(), 60);

  w.form->pBookmarks->sbCloseBookmarks->click();
  EXPECT_FALSE(w.form->ShowBookmarks1->isChecked());
  EXPECT_FALSE(w.form->pBookmarks->isVisible());
}

TEST(MainBookmarks, AutoScrollStepsAndSpeed) {
  Window w(NumberedLines(300));
  EXPECT_FALSE(w.form->ScrollTimer->isActive());
  w.form->AutoScroll2->trigger();  // Space
  EXPECT_TRUE(w.form->ScrollTimer->isActive());
  EXPECT_EQ(w.form->ScrollTimer->interval(), 1500);
  w.form->IncreaseSpeed1->trigger();  // X
  EXPECT_EQ(w.form->ScrollTimer->interval(), 1470);
  w.form->DecreaseSpeed1->trigger();  // Z
  w.form->DecreaseSpeed1->trigger();
  EXPECT_EQ(w.form->ScrollTimer->interval(), 1530);
  w.form->ScrollTimerTimer();
  w.form->ScrollTimerTimer();
  EXPECT_EQ(w.viewer().GetTopIndex(), 2);
  w.form->AutoScroll2->trigger();
  EXPECT_FALSE(w.form->ScrollTimer->isActive());
  w.form->ApplySettings(false);  // the steps are not kept
  EXPECT_EQ(w.form->ScrollTimer->interval(), 1500);

  const std::string binary = w.folder.Dir.Write("data.bin", std::string(16 * 1000, '\0'));
  w.form->OpenFile(binary, teAuto);
  w.form->ScrollTimerTimer();
  EXPECT_EQ(w.form->HexViewer->GetTopIndex(), 1);  // one row of 16 bytes
}

}  // namespace
}  // namespace orvel
