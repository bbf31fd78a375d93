// The about box: its picture premultiplied for per-pixel alpha, its texts,
// its place, and how it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "app/qt/MainFormSupport.h"
#include "platform/Errors.h"
#include "viewer/app/qt/About.h"

namespace {

using orvel::PremultiplyAlpha;
using orvel::TfAbout;
using orvel::TMainForm;
using orvel::test::MainFormFolder;

QRgb RawPixel(const QImage& image, int x, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]; }

std::string ShippedPicture() { return std::string(std::getenv("ORVEL_BIN_DIR")) + "/about_en.png"; }

TEST(AboutPicture, PremultipliedRoundsToTheNearestAndClearsTransparentPixels) {
  QImage picture(4, 1, QImage::Format_ARGB32);
  const QRgb in[] = {qRgba(200, 100, 50, 128), qRgba(255, 255, 255, 0), qRgba(10, 20, 30, 255),
                     qRgba(1, 128, 255, 1)};
  const QRgb out[] = {qRgba(100, 50, 25, 128), qRgba(0, 0, 0, 0), qRgba(10, 20, 30, 255), qRgba(0, 1, 1, 1)};
  for (int x = 0; x < 4; ++x) picture.setPixel(x, 0, in[x]);
  const QImage result = PremultiplyAlpha(picture);
  EXPECT_EQ(result.format(), QImage::Format_ARGB32_Premultiplied);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(RawPixel(result, x, 0), out[x]) << x;
}

TEST(AboutPicture, ShippedPictureHasSoftCornersAndTheTexts) {
  MainFormFolder folder;
  std::filesystem::copy_file(ShippedPicture(), folder.Dir.File("about_en.png"));
  auto form = folder.Show();
  TfAbout about(form.get());
  QImage picture(QString::fromStdString(ShippedPicture()));
  picture = picture.convertToFormat(QImage::Format_ARGB32);
  const QImage& shown = about.GetImage();
  ASSERT_EQ(shown.size(), picture.size());
  EXPECT_EQ(about.size(), picture.size());
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(picture.pixel(picture.width() / 2, picture.height() / 2)), 255);

  // Where the picture is half transparent (the rounded corners), the
  // window gets each colour times alpha / 255.
  int halves = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const QRgb p = picture.pixel(x, y);
      const int a = qAlpha(p);
      if (a == 0 || a == 255) continue;
      ++halves;
      const auto times = [a](int v) { return int(std::lround(v * a / 255.0)); };
      EXPECT_EQ(RawPixel(shown, x, y), qRgba(times(qRed(p)), times(qGreen(p)), times(qBlue(p)), a)) << x << "," << y;
    }
  }
  EXPECT_GT(halves, 0);

  // "RC1" in red right of the name; the version in near-white lower left.
  auto hasInk = [&](QRect area, auto test) {
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (test(QColor::fromRgba(shown.pixel(x, y)))) return true;
    return false;
  };
  EXPECT_TRUE(
      hasInk(QRect(190, 46, 30, 14), [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }));
  EXPECT_TRUE(
      hasInk(QRect(50, 68, 120, 10), [](QColor c) { return c.red() > 230 && c.green() > 230 && c.blue() > 230; }));
}

// Opens the about box from the menu; once it runs, send(box) is called.
// A box that does not close to it is closed after a while, and the test
// fails.
bool AboutClosesTo(TMainForm& form, std::function<void(QWidget*)> send) {
  bool forced = false;
  QRect where;
  QTimer::singleShot(0, &form, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_TRUE(box);
    where = box->geometry();
    send(box);
  });
  QTimer::singleShot(10000, &form, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      forced = true;
      box->close();
    }
  });
  form.About1->trigger();
  EXPECT_EQ(where.center(), form.frameGeometry().center());
  return !forced && !QApplication::activeModalWidget();
}

TEST(AboutBox, ClosesOnAClickAndOnEscapeAndOpensAgain) {
  MainFormFolder folder;
  std::filesystem::copy_file(ShippedPicture(), folder.Dir.File("about_en.png"));
  auto form = folder.Show();
  EXPECT_TRUE(AboutClosesTo(*form, [](QWidget* box) {
    EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(box->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("About OrvelReader"));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), box->mapToGlobal(QPointF(20, 20)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20), box->mapToGlobal(QPointF(20, 20)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
  }));
  EXPECT_TRUE(AboutClosesTo(*form, [](QWidget* box) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &escape);
  }));
}

TEST(AboutBox, MissingPictureIsAnError) {
  MainFormFolder folder;
  auto form = folder.Show();
  EXPECT_THROW(form->About1Click(), orvel::EOrvelError);
  EXPECT_FALSE(QApplication::activeModalWidget());
}

}  // namespace
