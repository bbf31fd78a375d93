// TMainForm: ten bookmarks on rows of the text viewer, their menus, their
// marks beside the rows, and the bookmark panel's place in the window.
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSplitter>

#include "viewer/app/IniFile.h"
#include "viewer/app/SettingKeys.h"
#include "viewer/app/qt/BookmarkPanel.h"
#include "viewer/app/qt/Find.h"
#include "viewer/app/qt/Main.h"
#include "viewer/hexview/qt/Ovhexviewer.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel {

namespace {

// Digits of the bookmark marks, 5 x 7 pixels, one row per byte (bit 4 is
// the left column).
constexpr uint8_t kDigits[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
};

// Mark i: a blue tile with its white digit.
const QImage& BookmarkPicture(int i) {
  static const std::array<QImage, orvel::kBookmarkCount> pictures = [] {
    std::array<QImage, orvel::kBookmarkCount> all;
    const int size = orvel::kBookmarkMarkSize;
    for (int d = 0; d < orvel::kBookmarkCount; ++d) {
      QImage img(size, size, QImage::Format_ARGB32);
      img.fill(Qt::transparent);
      QPainter p(&img);
      p.setPen(QColor(0x1B, 0x4F, 0xA8));
      p.setBrush(QColor(0x2F, 0x7E, 0xE3));
      p.drawRect(0, 0, size - 1, size - 1);
      p.end();
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
          if (kDigits[d][y] & (0x10 >> x)) img.setPixel(2 + x, 1 + y, qRgb(255, 255, 255));
      all[size_t(d)] = img;
    }
    return all;
  }();
  return pictures[size_t(i)];
}

QAction* AddItem(QMenu* menu, const QString& caption, const QKeySequence& key) {
  QAction* a = menu->addAction(caption);
  a->setShortcut(key);
  return a;
}

}  // namespace

void TMainForm::CreateFindControls() {
  fFind = new TfFind(this);
  CreateFindMenus();
  CreateAutoScrollMenu();
  CreateBookmarkPanel();
  Viewer->OnDrawLine = [this](orvel::TOVSynTextViewer*, QPainter& canvas, int32_t row, int32_t y, int32_t gutter) {
    ViewerDrawLine(canvas, row, y, gutter);
  };
}

void TMainForm::CreateBookmarkMenus() {
  ToggleBookmarks1 = Edit1->addMenu(QStringLiteral("&Toggle Bookmarks"));
  GotoBookmarks1 = Edit1->addMenu(QStringLiteral("Goto &Bookmarks"));
  static const Qt::Key kDigitKeys[] = {Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4,
                                       Qt::Key_5, Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9};
  for (int i = 0; i < orvel::kBookmarkCount; ++i) {
    const QString caption = QStringLiteral("Bookmark &%1").arg(i);
    QAction* toggle = AddItem(ToggleBookmarks1, caption, QKeySequence(Qt::CTRL | kDigitKeys[i]));
    QAction* go = AddItem(GotoBookmarks1, caption, QKeySequence(kDigitKeys[i]));
    for (QAction* a : {toggle, go}) {
      a->setData(i);  // the tag: the bookmark number
      a->setCheckable(true);
    }
    connect(toggle, &QAction::triggered, this, [this, toggle] { ToggleBookmarkClick(toggle); });
    connect(go, &QAction::triggered, this, [this, go] { GotoBookmarkClick(go); });
    ToggleBookmarkItems[size_t(i)] = toggle;
    GotoBookmarkItems[size_t(i)] = go;
  }
  connect(ToggleBookmarks1, &QMenu::aboutToShow, this, &TMainForm::ToggleBookmarks1Click);
  connect(GotoBookmarks1, &QMenu::aboutToShow, this, &TMainForm::GotoBookmarks1Click);
  ShowBookmarks1 = AddItem(Edit1, QStringLiteral("&Show Bookmarks"), QKeySequence(Qt::Key_B));
  ShowBookmarks1->setCheckable(true);
  connect(ShowBookmarks1, &QAction::triggered, this, &TMainForm::ShowBookmarks1Click);
}

void TMainForm::CreateBookmarkPanel() {
  pBookmarks = new TBookmarkPanel(FBookmarks);
  pBookmarks->OnClose = [this] { sbCloseBookmarksClick(); };
  pBookmarks->OnChoose = [this] { lbBookmarksDblClick(); };

  // The panel sits below the viewers, above the status bar, with a thin
  // splitter between them; hiding the panel hides the splitter's handle.
  Splitter1 = new QSplitter(Qt::Vertical);
  Splitter1->setHandleWidth(2);
  Splitter1->setChildrenCollapsible(false);
  Splitter1->addWidget(takeCentralWidget());
  Splitter1->addWidget(pBookmarks);
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setStretchFactor(1, 0);
  setCentralWidget(Splitter1);
  pBookmarks->hide();
}

void TMainForm::ToggleBookmark(int number, int32_t row) {
  FBookmarks.Toggle(number, row);
  RebuildBookmarkList();
  const int32_t setting = orvel::ReadSettingInt(*FIniFile, orvel::settings::LeftMargin);
  Viewer->SetLeftMargin(int16_t(orvel::BookmarkLeftMargin(setting, Viewer->GetLineHeight(), FBookmarks.AnySet())));
  Viewer->DrawScreen(true);
}

void TMainForm::RebuildBookmarkList() {
  // The line that a row shows: its own index without wrapping, the
  // wrapped row's line with it (-1 beyond the last row).
  const auto lineOfRow = [this](int32_t row) {
    return Viewer->GetWordWrap() ? Viewer->WrapedToOrigin({0, row}).Y : row;
  };
  pBookmarks->SetItems(orvel::BookmarkItems(FBookmarks, Viewer->GetLines(), lineOfRow));
}

void TMainForm::GotoBookmark(int number) {
  if (FBookmarks.IsSet(number)) Viewer->SetTopIndex(FBookmarks.Get(number));
}

void TMainForm::ToggleBookmarkClick(QAction* item) { ToggleBookmark(item->data().toInt(), Viewer->GetTopIndex()); }
void TMainForm::GotoBookmarkClick(QAction* item) { GotoBookmark(item->data().toInt()); }

void TMainForm::ToggleBookmarks1Click() {
  for (int i = 0; i < orvel::kBookmarkCount; ++i) ToggleBookmarkItems[size_t(i)]->setChecked(FBookmarks.IsSet(i));
}

void TMainForm::GotoBookmarks1Click() {
  for (int i = 0; i < orvel::kBookmarkCount; ++i) GotoBookmarkItems[size_t(i)]->setChecked(FBookmarks.IsSet(i));
}

void TMainForm::ShowBookmarks1Click() {
  // The menu's trigger has ticked the item already; the close button has not.
  if (sender() != ShowBookmarks1) ShowBookmarks1->setChecked(!ShowBookmarks1->isChecked());
  const bool show = ShowBookmarks1->isChecked();
  if (show) {
    pBookmarks->show();
    const int total = Splitter1->height();
    Splitter1->setSizes({total - FBookmarkPanelHeight, FBookmarkPanelHeight});
  } else {
    FBookmarkPanelHeight = pBookmarks->height();  // as the user left it
    pBookmarks->hide();
  }
  if (show) pBookmarks->lbBookmarks->setFocus();
  else if (HexViewer->isVisible()) HexViewer->setFocus();
  else Viewer->setFocus();
}

void TMainForm::lbBookmarksDblClick() {
  const int number = pBookmarks->SelectedNumber();
  if (number >= 0) GotoBookmark(number);
}

void TMainForm::ViewerDrawLine(QPainter& canvas, int32_t row, int32_t y, int32_t gutter) {
  const int number = FBookmarks.MarkAt(row);
  if (number < 0) return;
  canvas.drawImage(QPoint(gutter, orvel::MarkTop(y, Viewer->GetLineHeight())), BookmarkPicture(number));
}

}  // namespace orvel
