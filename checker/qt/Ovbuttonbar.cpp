#include "checker/qt/Ovbuttonbar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "checker/ButtonGeometry.h"
#include "checker/qt/QtText.h"

namespace orvel {
namespace {

constexpr int kTextFlags = Qt::AlignVCenter | Qt::TextSingleLine;

}  // namespace

TOVButtonBar::TOVButtonBar(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // painting covers everything
  setMouseTracking(true);
  setFixedHeight(19);
  FColor = palette().color(QPalette::Button);
}

void TOVButtonBar::SetItems(const std::vector<std::u16string>& items) {
  FItems = items;
  FHotItem = FDownItem = -1;
  update();
  if (OnItemsChange) OnItemsChange(this);
}

std::u16string TOVButtonBar::GetHeader(int32_t index) const {
  const std::u16string& item = FItems.at(size_t(index));
  return item.substr(0, item.find(u'='));
}

std::u16string TOVButtonBar::GetText(int32_t index) const {
  const std::u16string& item = FItems.at(size_t(index));
  const size_t eq = item.find(u'=');
  return eq == std::u16string::npos ? std::u16string() : item.substr(eq + 1);
}

QRect TOVButtonBar::ItemRect(int32_t index) const {
  const TRect32 r = ButtonBarItemRect(index, Count(), width(), height(), FSizeGrip);
  return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

int32_t TOVButtonBar::ItemAt(int x) const { return ButtonBarItemAt(x, Count(), width(), height(), FSizeGrip); }

void TOVButtonBar::TileBackImage(QPainter& p, const QRect& area) const {
  const int w = FBackImage.width();
  if (w <= 0) return;
  // Tiles from the left; the last one is aligned with the right edge.
  for (int x = area.left(); x < area.right() + 1; x += w)
    p.drawImage(std::min(x, area.right() + 1 - w), area.top(), FBackImage);
}

void TOVButtonBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (OnDrawBackground) {
    OnDrawBackground(this, p, rect());
  } else if (FBackImage.isNull()) {
    p.fillRect(rect(), FColor);
    if (FDrawDefBack) {
      const uint32_t face = QToRgb(palette().color(QPalette::Button));
      const int percent[] = {10, 6, 3};
      for (int y = 0; y < 3; ++y) {
        p.setPen(RgbToQ(ShadeColor(face, percent[y])));
        p.drawLine(0, y, width() - 1, y);
      }
    }
  } else {
    TileBackImage(p, rect());
  }
  for (int32_t i = 0; i < Count(); ++i) {
    if (OnDrawItem) {
      OnDrawItem(this, p, i, ItemRect(i), i == FHotItem, i == FDownItem);
    } else {
      DrawItem(p, i);
    }
  }
  if (FSizeGrip) DrawGrip(p);
}

void TOVButtonBar::DrawItem(QPainter& p, int32_t index) {
  QRect r = ItemRect(index);
  QRect back = r;
  if (FDrawDefBack) back.setTop(back.top() + 2);
  if (FBackImage.isNull()) {
    p.fillRect(back, FColor);
  } else {
    p.save();
    p.setClipRect(back);
    TileBackImage(p, QRect(back.left(), 0, back.width(), height()));
    p.restore();
  }
  const bool last = index == Count() - 1;
  if (FShowDivier && (FSizeGrip || !last)) {
    const int x = r.right() + 1;
    if (FDividerImage.isNull()) {
      p.setPen(palette().color(QPalette::Dark));
      p.drawLine(x, r.top(), x, r.bottom());
      p.setPen(palette().color(QPalette::Light));
      p.drawLine(x + 1, r.top(), x + 1, r.bottom());
    } else {
      p.drawImage(x, (height() - FDividerImage.height()) / 2, FDividerImage);
    }
  }
  r.adjust(5, 0, 0, -1);
  if (index == FDownItem) r.translate(1, 1);
  int textFlags = kTextFlags;
  if (FDrawHeader) {
    const QString header = ToQ(GetHeader(index));
    p.setPen(FHeadColor);
    p.drawText(r, kTextFlags | Qt::AlignLeft, header);
    r.setLeft(r.left() + fontMetrics().horizontalAdvance(header) + 8);
    textFlags |= Qt::AlignLeft;
  } else {
    textFlags |= Qt::AlignHCenter;
  }
  r.setRight(r.right() - 2);
  p.setPen(index == FHotItem ? FHotColor : palette().color(QPalette::WindowText));
  p.drawText(r, textFlags, fontMetrics().elidedText(ToQ(GetText(index)), Qt::ElideRight, r.width()));
}

void TOVButtonBar::DrawGrip(QPainter& p) {
  const int right = width(), bottom = height();
  if (!FBackImage.isNull()) {
    p.save();
    p.setClipRect(right - 20, 0, 20, bottom);
    TileBackImage(p, QRect(right - 20, 0, 20, bottom));
    p.restore();
  } else {
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(right - 20, 4, right - 20, bottom - 1);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(right - 19, 4, right - 19, bottom - 1);
  }
  // Three diagonal rows of 2 x 2 dots (3, 2 and 1), a highlight dot with its
  // shadow one pixel up and left.
  for (int row = 0; row < 3; ++row) {
    for (int k = 0; k <= row; ++k) {
      const int x = right - 4 - 4 * (row - k) - 1, y = bottom - 4 - 4 * k - 1;
      p.fillRect(x, y, 2, 2, palette().color(QPalette::Light));
      p.fillRect(x - 1, y - 1, 2, 2, palette().color(QPalette::Dark));
    }
  }
}

void TOVButtonBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const int x = int(event->position().x());
  if (InGrip(x)) {
    if (QWindow* w = window()->windowHandle()) w->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
    return;
  }
  FDownItem = ItemAt(x);
  if (FDownItem >= 0) update(ItemRect(FDownItem));
}

void TOVButtonBar::mouseMoveEvent(QMouseEvent* event) {
  const int x = int(event->position().x());
  const bool grip = InGrip(x);
  if (grip != FGripCursor) {
    if (grip) {
      FOldCursor = cursor();
      setCursor(Qt::SizeFDiagCursor);
    } else {
      setCursor(FOldCursor);
    }
    FGripCursor = grip;
  }
  const int32_t hot = grip ? -1 : ItemAt(x);
  if (hot != FHotItem) {
    if (FHotItem >= 0) update(ItemRect(FHotItem));
    FHotItem = hot;
    if (FHotItem >= 0) update(ItemRect(FHotItem));
  }
}

void TOVButtonBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || FDownItem < 0) return QWidget::mouseReleaseEvent(event);
  const int32_t down = FDownItem;
  FDownItem = -1;
  update(ItemRect(down));
  if (rect().contains(event->position().toPoint()) && ItemAt(int(event->position().x())) == down && OnClick)
    OnClick(this, down);
}

void TOVButtonBar::leaveEvent(QEvent* event) {
  if (FHotItem >= 0) update(ItemRect(FHotItem));
  FHotItem = -1;
  QWidget::leaveEvent(event);
}

}  // namespace orvel
