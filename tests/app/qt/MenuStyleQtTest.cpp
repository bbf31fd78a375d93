// What the menu style paints: the colours of the bar's items and of the
// items of a menu made after the main window, as a run-time submenu is.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include "app/qt/MainFormSupport.h"
#include "viewer/app/qt/MenuStyle.h"

namespace {

using namespace orvel;
using orvel::test::MainFormFolder;

// Large bold letters: their stems hold pixels of the pure text colour.
QFont StemFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(20);
  font.setBold(true);
  return font;
}

int CountColor(const QImage& image, const QRect& area, QRgb color) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += (image.pixel(x, y) | 0xFF000000) == (color | 0xFF000000);
  return n;
}

// Parts of an item: its label and its shortcut text, and the picture place.
QRect LabelArea(const QRect& item) { return QRect(item.left() + kMenuTextLeft, item.top(), 40, item.height()); }
QRect ShortcutArea(const QRect& item) {
  return QRect(item.left() + item.width() - kMenuShortcutRight - 30, item.top(), 30, item.height());
}
QRect PictureArea(const QRect& item) {
  return QRect(item.left() + kMenuPictureLeft, item.top() + (item.height() - 16) / 2, 16, 17);
}

struct TMenuShot {
  QMenu Menu;
  QAction* Normal = Menu.addAction(QStringLiteral("&Open"));
  QAction* Selected = Menu.addAction(QStringLiteral("&Close"));
  QAction* Disabled = Menu.addAction(QStringLiteral("&Gone"));
  QAction* Separator = Menu.addSeparator();
  QAction* Ticked = Menu.addAction(QStringLiteral("&Ticked"));
  QAction* Radio = Menu.addAction(QStringLiteral("&Radio"));
  QAction* Unticked = Menu.addAction(QStringLiteral("&Unticked"));
  QImage Image;

  TMenuShot() {
    Menu.setFont(StemFont());
    Normal->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    Selected->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    Disabled->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    Disabled->setEnabled(false);
    for (QAction* a : {Ticked, Radio, Unticked}) a->setCheckable(true);
    Ticked->setChecked(true);
    auto* group = new QActionGroup(&Menu);
    group->addAction(Radio);
    Radio->setChecked(true);
    Menu.setActiveAction(Selected);
    Menu.adjustSize();
    Image = Menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  QRect Rect(QAction* a) const { return Menu.actionGeometry(a); }
  QRgb At(int x, int y) const { return Image.pixel(x, y) | 0xFF000000; }
};

TEST(MenuStyle, IsTheApplicationsStyleOnceAMainWindowExists) {
  MainFormFolder folder;
  auto form = folder.Show();
  EXPECT_TRUE(qobject_cast<TMenuStyle*>(QApplication::style()));
  EXPECT_EQ(form->miFile->style(), QApplication::style());
}

TEST(MenuStyle, ItemsHaveTheirStripsBackgroundsAndTextColours) {
  MainFormFolder folder;
  auto form = folder.Show();
  TMenuShot shot;
  const QImage& img = shot.Image;
  const QRgb white = 0xFFFFFFFF, black = 0xFF000000;
  const QRgb gray = MenuGrayText(shot.Menu.palette()).rgb();

  // Normal: white with the blue strip; black label, grey shortcut name.
  const QRect normal = shot.Rect(shot.Normal);
  const int mid = normal.top() + normal.height() / 2;
  EXPECT_EQ(shot.At(normal.left(), mid), kMenuStrip);
  EXPECT_EQ(shot.At(normal.left() + kMenuStripWidth - 1, mid), kMenuStrip);
  EXPECT_EQ(shot.At(normal.left() + kMenuStripWidth, mid), white);
  EXPECT_EQ(shot.At(normal.left() + normal.width() - 1, mid), white);
  // The menu's own frame, outside its items.
  EXPECT_EQ(shot.At(normal.left() - 1, mid), shot.Menu.palette().color(QPalette::Dark).rgb() | 0xFF000000);
  EXPECT_GT(CountColor(img, LabelArea(normal), black), 0);
  EXPECT_GT(CountColor(img, ShortcutArea(normal), gray), 0);
  EXPECT_EQ(CountColor(img, ShortcutArea(normal), black), 0);

  // Selected: light blue in the strips and a frame from left + 3; white
  // label and shortcut name.
  const QRect sel = shot.Rect(shot.Selected);
  const int smid = sel.top() + sel.height() / 2;
  const int right = sel.left() + sel.width();
  EXPECT_EQ(shot.At(sel.left() + 10, smid), kMenuSelected);
  EXPECT_EQ(shot.At(sel.left(), smid), kMenuStrip);
  EXPECT_EQ(shot.At(sel.left() + 3, smid), kMenuStrip);
  EXPECT_EQ(shot.At(sel.left() + 10, sel.top()), kMenuStrip);
  EXPECT_EQ(shot.At(sel.left() + 10, sel.top() + sel.height() - 1), kMenuStrip);
  EXPECT_EQ(shot.At(right - 1, smid), kMenuStrip);
  EXPECT_EQ(shot.At(right - kMenuStripWidth, smid), kMenuStrip);
  EXPECT_EQ(shot.At(right - kMenuStripWidth - 1, smid), kMenuSelected);
  EXPECT_GT(CountColor(img, LabelArea(sel), white), 0);
  EXPECT_GT(CountColor(img, ShortcutArea(sel), white), 0);
  EXPECT_EQ(CountColor(img, LabelArea(sel), black), 0);

  // Disabled: the label in grey too.
  const QRect off = shot.Rect(shot.Disabled);
  EXPECT_GT(CountColor(img, LabelArea(off), gray), 0);
  EXPECT_EQ(CountColor(img, LabelArea(off), black), 0);

  // Separator: one grey line 4 pixels below the top, from left + 8 to 4
  // pixels before the right edge.
  const QRect sep = shot.Rect(shot.Separator);
  const int line = sep.top() + 4, sright = sep.left() + sep.width();
  EXPECT_EQ(shot.At(sep.left(), line), kMenuStrip);
  EXPECT_EQ(shot.At(sep.left() + kMenuPictureLeft - 1, line), white);
  EXPECT_EQ(shot.At(sep.left() + kMenuPictureLeft, line), kMenuSeparator);
  EXPECT_EQ(shot.At(sright - 5, line), kMenuSeparator);
  EXPECT_EQ(shot.At(sright - 4, line), white);
  EXPECT_EQ(shot.At(sep.left() + 20, line - 1), white);
  EXPECT_EQ(shot.At(sep.left() + 20, line + 1), white);

  // The tick and the radio mark where a picture goes; nothing unticked.
  for (QAction* ticked : {shot.Ticked, shot.Radio})
    EXPECT_GT(CountColor(img, PictureArea(shot.Rect(ticked)), black), 0) << ticked->text().toStdString();
  EXPECT_EQ(CountColor(img, PictureArea(shot.Rect(shot.Unticked)), white), 16 * 17);
}

TEST(MenuStyle, TickAndRadioDiffer) {
  const QImage tick = MenuPicture(mpTick, 2).toImage();
  const QImage radio = MenuPicture(mpRadio, 2).toImage();
  EXPECT_EQ(tick.size(), QSize(32, 32));  // sharp at twice the density
  EXPECT_NE(tick, radio);
  // The radio mark is round and centred: its middle is ink, its corners not.
  EXPECT_EQ(qAlpha(radio.pixel(16, 16)), 255);
  EXPECT_EQ(qAlpha(radio.pixel(2, 2)), 0);
}

TEST(MenuStyle, MenuBarItemOnButtonFaceOrDeepBlueWhenSelected) {
  MainFormFolder folder;
  auto form = folder.Show();
  QStyleOptionMenuItem option;
  option.palette = QApplication::palette();
  option.font = StemFont();
  option.rect = QRect(0, 0, 90, 30);
  option.text = QStringLiteral("&File");
  option.menuItemType = QStyleOptionMenuItem::Normal;
  for (bool selected : {false, true}) {
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    QImage img(90, 30, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter painter(&img);
    QApplication::style()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, nullptr);
    painter.end();
    const QRgb back = selected ? kMenuBarSelected : MenuButtonFace(option.palette).rgb();
    EXPECT_EQ(img.pixel(1, 1) | 0xFF000000, back) << selected;
    EXPECT_GT(CountColor(img, img.rect(), selected ? 0xFFFFFFFF : 0xFF000000), 0) << selected;
  }
}

TEST(MenuStyle, ComboBoxListsKeepTheBaseLook) {
  MainFormFolder folder;
  auto form = folder.Show();
  QComboBox combo;
  QStyleOptionMenuItem option;
  option.palette = QApplication::palette();
  option.rect = QRect(0, 0, 90, 20);
  option.text = QStringLiteral("Deselect");
  option.state = QStyle::State_Enabled;
  QImage img(90, 20, QImage::Format_RGB32);
  img.fill(Qt::magenta);
  QPainter painter(&img);
  QApplication::style()->drawControl(QStyle::CE_MenuItem, &option, &painter, &combo);
  painter.end();
  EXPECT_NE(img.pixel(1, 10) | 0xFF000000, kMenuStrip);
}

}  // namespace
