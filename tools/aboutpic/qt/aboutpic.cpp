// aboutpic OUT.png: draws the about box's picture. 320 x 104 pixels with
// rounded corners whose edge pixels are partly transparent; a light band
// with a page symbol and the program's name over a blue band. The about
// box writes two texts on it at fixed places, so the picture leaves room
// for them: the release ("RC1") right of the name, whose baseline lies at
// y 58, at x 190; the version in white on the blue band at (50, 68).
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 104;
constexpr qreal kCorner = 14;
constexpr int kBandTop = 63;  // the blue band, under the name
constexpr int kNameLeft = 50, kNameRight = 184, kNameBaseline = 58;

const QColor kNavy(0x0E, 0x3C, 0x7A);
const QColor kBlue(0x2F, 0x7E, 0xE3);
const QColor kDeepBlue(0x14, 0x66, 0xCC);

void DrawBands(QPainter& p, const QPainterPath& outline) {
  p.setClipPath(outline);
  QLinearGradient light(0, 0, 0, kBandTop);
  light.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
  light.setColorAt(1, QColor(0xE2, 0xEC, 0xFB));
  p.fillRect(QRectF(0, 0, kWidth, kBandTop), light);
  QLinearGradient blue(0, kBandTop, 0, kHeight);
  blue.setColorAt(0, kBlue);
  blue.setColorAt(1, kDeepBlue);
  p.fillRect(QRectF(0, kBandTop, kWidth, kHeight - kBandTop), blue);
  p.fillRect(QRectF(0, kBandTop, kWidth, 1), kNavy);
  p.setClipping(false);
}

// A sheet with a folded corner and lines of text, at the left of the name.
void DrawPage(QPainter& p) {
  const QRectF sheet(14, 24, 26, 34);
  const qreal fold = 8;
  QPainterPath page;
  page.moveTo(sheet.topLeft());
  page.lineTo(sheet.right() - fold, sheet.top());
  page.lineTo(sheet.right(), sheet.top() + fold);
  page.lineTo(sheet.bottomRight());
  page.lineTo(sheet.bottomLeft());
  page.closeSubpath();
  p.setPen(QPen(kNavy, 1.5));
  p.setBrush(Qt::white);
  p.drawPath(page);
  QPainterPath corner;
  corner.moveTo(sheet.right() - fold, sheet.top());
  corner.lineTo(sheet.right() - fold, sheet.top() + fold);
  corner.lineTo(sheet.right(), sheet.top() + fold);
  p.setBrush(QColor(0xC9, 0xDB, 0xF6));
  p.drawPath(corner);
  p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::FlatCap));
  for (int i = 0; i < 4; ++i) {
    const qreal y = sheet.top() + 14 + 5 * i;
    p.drawLine(QPointF(sheet.left() + 5, y), QPointF(sheet.right() - (i == 3 ? 11 : 5), y));
  }
}

// The name as large as fits between kNameLeft and kNameRight.
void DrawName(QPainter& p) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  for (int pixels = 30; pixels > 8; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).horizontalAdvance(QStringLiteral("OrvelReader")) <= kNameRight - kNameLeft) break;
  }
  p.setFont(font);
  p.setPen(kNavy);
  p.drawText(QPoint(kNameLeft, kNameBaseline), QStringLiteral("OrvelReader"));
}

void DrawTagline(QPainter& p) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(10);
  p.setFont(font);
  p.setPen(QColor(0xDC, 0xE9, 0xFC));
  p.drawText(QPoint(kNameLeft, 94), QStringLiteral("A fast viewer for Korean and Unicode text"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: aboutpic OUT.png\n");
    return 2;
  }
  // Fonts need an application, a window system does not.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QPainterPath outline;
  outline.addRoundedRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1), kCorner, kCorner);
  DrawBands(p, outline);
  p.setPen(QPen(kNavy, 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(outline);
  DrawPage(p);
  DrawName(p);
  DrawTagline(p);
  p.end();

  if (!image.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "aboutpic: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
