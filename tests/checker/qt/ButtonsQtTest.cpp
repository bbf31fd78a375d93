#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "checker/ButtonGeometry.h"
#include "checker/qt/Ovbuttonbar.h"
#include "checker/qt/Ovimagebutton.h"
#include "checker/qt/QtText.h"

namespace orvel {
namespace {

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

int CountColour(const QImage& image, const QRect& area, const std::function<bool(const QColor&)>& test) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += test(image.pixelColor(x, y));
  return n;
}

bool Bluish(const QColor& c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; }
bool Reddish(const QColor& c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; }

TEST(ButtonBar, DrawsHeadersAndTheHotItemAndClicksTheItemReleasedOn) {
  TOVButtonBar bar;
  bar.resize(318, 19);
  int changes = 0;
  std::vector<int32_t> clicks;
  bar.OnItemsChange = [&](TOVButtonBar*) { ++changes; };
  bar.OnClick = [&](TOVButtonBar*, int32_t i) { clicks.push_back(i); };
  bar.SetItems({u"Line=12 / 340", u"Encoding=UTF-8"});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(bar.GetHeader(0), u"Line");
  EXPECT_EQ(bar.GetText(1), u"UTF-8");
  EXPECT_EQ(bar.ItemRect(1), QRect(QPoint(150, 1), QPoint(299, 18)));

  QImage shot = bar.grab().toImage();
  const QRect first = bar.ItemRect(0), second = bar.ItemRect(1);
  EXPECT_GT(CountColour(shot, first, Bluish), 0);   // the header in HeadColor
  EXPECT_EQ(CountColour(shot, first, Reddish), 0);  // nothing hot yet
  const QColor face = bar.palette().color(QPalette::Button);
  EXPECT_EQ(shot.pixelColor(40, 0), RgbToQ(ShadeColor(QToRgb(face), 10)));

  Mouse(&bar, QEvent::MouseMove, QPoint(200, 9));
  EXPECT_EQ(bar.GetHotItem(), 1);
  shot = bar.grab().toImage();
  EXPECT_GT(CountColour(shot, second, Reddish), 0);  // the hot text in HotColor
  EXPECT_EQ(CountColour(shot, first, Reddish), 0);
  EXPECT_EQ(bar.cursor().shape(), Qt::ArrowCursor);
  Mouse(&bar, QEvent::MouseMove, QPoint(310, 9));
  EXPECT_EQ(bar.cursor().shape(), Qt::SizeFDiagCursor);  // over the grip
  Mouse(&bar, QEvent::MouseMove, QPoint(20, 9));
  EXPECT_EQ(bar.cursor().shape(), Qt::ArrowCursor);

  Mouse(&bar, QEvent::MouseButtonPress, QPoint(20, 9));
  EXPECT_EQ(bar.GetDownItem(), 0);
  Mouse(&bar, QEvent::MouseButtonRelease, QPoint(25, 9));
  Mouse(&bar, QEvent::MouseButtonPress, QPoint(20, 9));
  Mouse(&bar, QEvent::MouseButtonRelease, QPoint(200, 9));  // released on another item
  EXPECT_EQ(clicks, std::vector<int32_t>{0});
  EXPECT_EQ(bar.GetDownItem(), -1);
}

TEST(ButtonBar, HandsDrawingToItsEvents) {
  TOVButtonBar bar;
  bar.resize(200, 19);
  bar.SetItems({u"a=1", u"b=2", u"c=3"});
  int backgrounds = 0;
  std::vector<int32_t> items;
  bar.OnDrawBackground = [&](TOVButtonBar*, QPainter& p, const QRect& r) {
    ++backgrounds;
    p.fillRect(r, Qt::green);
  };
  bar.OnDrawItem = [&](TOVButtonBar*, QPainter&, int32_t i, const QRect&, bool, bool) { items.push_back(i); };
  bar.SetSizeGrip(false);
  const QImage shot = bar.grab().toImage();
  EXPECT_EQ(backgrounds, 1);
  EXPECT_EQ(items, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(shot.pixelColor(199, 18), QColor(Qt::green));  // no grip drawn
}

// A strip of four 16 x 16 pictures: red, green, blue, yellow, each with a
// magenta (transparent) corner.
QImage Strip() {
  QImage strip(64, 16, QImage::Format_RGB32);
  const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
  strip.fill(Qt::magenta);
  QPainter p(&strip);
  for (int i = 0; i < 4; ++i) p.fillRect(i * 16, 4, 16, 12, colours[i]);
  return strip;
}

TEST(ImageButton, ShowsThePictureOfItsState) {
  QWidget parent;
  parent.resize(100, 100);
  QPalette pal = parent.palette();
  pal.setColor(QPalette::Window, Qt::white);
  parent.setPalette(pal);
  parent.setAutoFillBackground(true);
  auto* button = new TOVImageButton(&parent);
  button->SetImage(Strip());
  EXPECT_FALSE(button->SetNumImages(5));
  EXPECT_FALSE(button->SetNumImages(0));
  ASSERT_TRUE(button->SetNumImages(4));
  EXPECT_EQ(button->size(), QSize(18, 18));
  parent.show();
  auto centre = [&] { return button->grab().toImage().pixelColor(9, 10); };
  auto corner = [&] { return parent.grab(button->geometry()).toImage().pixelColor(2, 2); };
  EXPECT_EQ(centre(), QColor(Qt::red));
  EXPECT_EQ(corner(), QColor(Qt::white));  // magenta is transparent

  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(button->mapToGlobal(QPoint(5, 5))));
  QApplication::sendEvent(button, &enter);
  Mouse(button, QEvent::MouseMove, QPoint(5, 5));
  EXPECT_EQ(button->GetState(), bsHot);
  EXPECT_EQ(centre(), QColor(Qt::green));

  int clicks = 0;
  button->OnClick = [&](TOVImageButton*) { ++clicks; };
  Mouse(button, QEvent::MouseButtonPress, QPoint(5, 5));
  EXPECT_EQ(centre(), QColor(Qt::yellow));
  Mouse(button, QEvent::MouseMove, QPoint(50, 50), Qt::LeftButton);
  EXPECT_EQ(button->GetState(), bsNormal);  // dragged out
  Mouse(button, QEvent::MouseMove, QPoint(5, 5), Qt::LeftButton);
  EXPECT_EQ(button->GetState(), bsPressed);  // and back in
  Mouse(button, QEvent::MouseButtonRelease, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);

  button->setEnabled(false);
  EXPECT_EQ(centre(), QColor(Qt::blue));
  button->setEnabled(true);
  button->SetDown(true);
  EXPECT_EQ(centre(), QColor(Qt::yellow));
}

TEST(ImageButton, SizesItselfAroundPictureAndCaption) {
  TOVImageButton button;
  button.SetImage(Strip());
  button.SetNumImages(4);
  button.SetCaption(u"Open");
  button.SetShowText(true);
  const QFontMetrics fm = button.fontMetrics();
  const int textWidth = fm.horizontalAdvance(QStringLiteral("Open"));
  EXPECT_EQ(button.width(), 18 + textWidth + 4);
  button.SetLayout(TOVBtnTextLayout::blTextBottom);
  EXPECT_EQ(button.width(), std::max(18, textWidth + 4));
  EXPECT_EQ(button.height(), 18 + fm.boundingRect(QStringLiteral("Ag")).height() + 4);
  auto* menu = new QMenu;
  button.SetDropDownMenu(menu);
  delete menu;
  EXPECT_EQ(button.GetDropDownMenu(), nullptr);
}

}  // namespace
}  // namespace orvel
