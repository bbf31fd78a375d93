#include "checker/qt/Ovimagebutton.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "checker/qt/QtText.h"

namespace orvel {

TOVImageButton::TOVImageButton(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void TOVImageButton::SetImage(const QImage& image) {
  FImage = image.convertToFormat(QImage::Format_ARGB32);
  AdjustSize();
  update();
}

QMenu* TOVImageButton::GetDropDownMenu() const { return FDropDownMenu; }
void TOVImageButton::SetDropDownMenu(QMenu* menu) { FDropDownMenu = menu; }

bool TOVImageButton::SetNumImages(int32_t count) {
  if (count < 1 || count > 4) return false;
  FNumImages = count;
  AdjustSize();
  update();
  return true;
}

void TOVImageButton::SetShowText(bool v) {
  FShowText = v;
  AdjustSize();
  update();
}

void TOVImageButton::SetLayout(TOVBtnTextLayout layout) {
  FLayout = layout;
  AdjustSize();
  update();
}

void TOVImageButton::SetAutoSize(bool v) {
  FAutoSize = v;
  AdjustSize();
}

void TOVImageButton::SetCaption(const std::u16string& caption) {
  FCaption = caption;
  AdjustSize();
  update();
}

void TOVImageButton::AdjustSize() {
  if (!FAutoSize) return;
  const QFontMetrics fm = fontMetrics();
  const QString caption = ToQ(FCaption);
  int32_t w = 0, h = 0;
  if (ImageButtonAutoSize(FLayout, FShowText, PictureWidth(), FImage.height(), fm.horizontalAdvance(caption),
                          fm.height(), fm.boundingRect(QStringLiteral("Ag")).height(), w, h))
    resize(w, h);
}

void TOVImageButton::SetState(TOVBtnState state) {
  if (state == FState) return;
  FState = state;
  update();
}

void TOVImageButton::paintEvent(QPaintEvent*) {
  QImage buffer(size(), QImage::Format_ARGB32_Premultiplied);
  buffer.fill(FTransparent ? Qt::transparent : palette().color(QPalette::Button));
  {
    QPainter p(&buffer);
    const int32_t pw = PictureWidth();
    const TPictureChoice choice{FDown, isEnabled(), FMouseInside, isEnabled() ? FState : bsDisabled};
    QImage picture = FImage.copy(ImageButtonPicture(FNumImages, choice) * pw, 0, pw, FImage.height());
    if (FTransparent) {
      for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
          if ((line[x] & 0xFFFFFF) == 0xFF00FF) line[x] = 0;
      }
    }
    const QFontMetrics fm = fontMetrics();
    const QString caption = ToQ(FCaption);
    const TButtonPlacement place = ImageButtonPlacement(FLayout, FShowText, width(), height(), pw, FImage.height(),
                                                        fm.horizontalAdvance(caption), fm.height());
    // A pressed button without a picture of its own sinks by one pixel.
    const QPoint sink = (FState == bsPressed || FDown) && FNumImages < 4 ? QPoint(1, 1) : QPoint();
    p.drawImage(QPoint(place.Picture.X, place.Picture.Y) + sink, picture);
    if (FShowText) {
      p.setFont(font());
      p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
      p.drawText(QPoint(place.Text.X, place.Text.Y + fm.ascent()) + sink, caption);
    }
  }
  QPainter(this).drawImage(0, 0, buffer);
}

void TOVImageButton::enterEvent(QEnterEvent*) {
  FMouseInside = true;
  update();
}

void TOVImageButton::leaveEvent(QEvent*) {
  FMouseInside = false;
  if (FState == bsHot) FState = bsNormal;
  update();
}

void TOVImageButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled() || FDown) return;
  FPressing = true;
  SetState(bsPressed);
  if (FDropDownMenu) {
    FDropDownMenu->exec(mapToGlobal(rect().bottomLeft() + QPoint(0, 1)));
    FPressing = false;
    SetState(bsNormal);
  }
}

void TOVImageButton::mouseMoveEvent(QMouseEvent* event) {
  const bool inside = rect().contains(event->position().toPoint());
  if (inside && FState == bsNormal) {
    SetState(FPressing && (event->buttons() & Qt::LeftButton) ? bsPressed : bsHot);
  } else if (!inside && FState == bsPressed) {
    SetState(bsNormal);
  }
}

void TOVImageButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool click = FPressing && FState == bsPressed && rect().contains(event->position().toPoint());
  FPressing = false;
  SetState(FMouseInside ? bsHot : bsNormal);
  if (click && OnClick) OnClick(this);
}

void TOVImageButton::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) AdjustSize();
  if (event->type() == QEvent::EnabledChange) update();
}

}  // namespace orvel
