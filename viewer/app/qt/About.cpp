#include "viewer/app/qt/About.h"

#include <QFont>
#include <QKeyEvent>
#include <QPainter>

#include "platform/Errors.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf.h"

namespace orvel {

namespace {

constexpr char kPictureName[] = "about_en.png";

// Point sizes of a 96-dpi screen, as the picture was laid out for: the
// picture is in pixels, whatever the screen.
int PixelsOfPoints(int points) { return (points * 96 + 36) / 72; }

void WriteText(QPainter& painter, int points, QRgb color, QPoint topLeft, const QString& text) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(PixelsOfPoints(points));
  painter.setFont(font);
  painter.setPen(QColor(color));
  // At its top-left corner, as text is placed on the picture.
  painter.drawText(QRect(topLeft, QSize(10000, 1000)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

}  // namespace

QImage DrawAboutPicture(const QImage& picture) {
  QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  QPainter painter(&image);
  WriteText(painter, 10, 0xFFFE0000, {190, 46}, QStringLiteral("RC1"));
  WriteText(painter, 7, 0xFFFEFEFE, {50, 68}, QStringLiteral("ver 1.0.2.448 (2007.12.21)"));
  return image;
}

QImage PremultiplyAlpha(const QImage& picture) {
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
  QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
  auto times = [](int value, int alpha) { return (value * alpha * 2 + 255) / 510; };  // rounded
  for (int y = 0; y < source.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      const int a = qAlpha(in[x]);
      out[x] = qRgba(times(qRed(in[x]), a), times(qGreen(in[x]), a), times(qBlue(in[x]), a), a);
    }
  }
  return result;
}

TfAbout::TfAbout(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setWindowTitle(QStringLiteral("About OrvelReader"));
  setFont(QFont(QStringLiteral("Tahoma")));
  setAttribute(Qt::WA_TranslucentBackground);
  const std::string path = DataFilePath(kPictureName);
  QImage picture;
  if (!picture.load(QString::fromStdString(path)))
    throw EOrvelError(FromUtf8("Cannot load the picture \"" + path + "\"."));
  FImage = PremultiplyAlpha(DrawAboutPicture(picture));
  setFixedSize(FImage.size());
}

void TfAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QWidget* owner = parentWidget()) move(owner->frameGeometry().center() - rect().center());
}

void TfAbout::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, FImage);
}

void TfAbout::mouseReleaseEvent(QMouseEvent* event) {
  if (rect().contains(event->position().toPoint())) close();
}

void TfAbout::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) close();
  else QDialog::keyPressEvent(event);
}

}  // namespace orvel
