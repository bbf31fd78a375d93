#include "viewer/app/qt/MenuStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace orvel {

namespace {

constexpr int kPictureSize = 16;
// A separator needs room for its line, 4 pixels below its top.
constexpr int kSeparatorHeight = 9;
// The frame around a menu, so that its white does not run into a white
// page beneath.
constexpr int kMenuFrameWidth = 1;

// floor(n / 2), also for negative n (an item lower than its picture).
int HalfDown(int n) { return n >= 0 ? n / 2 : -((1 - n) / 2); }

qreal PainterRatio(const QPainter* painter) {
  return painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
}

// The arrow of an item that opens a submenu, pointing right, 4 pixels wide.
void DrawSubmenuArrow(QPainter& painter, const QRect& item, const QColor& color) {
  const int right = item.x() + item.width() - kMenuShortcutRight;
  const int middle = item.y() + item.height() / 2;
  for (int i = 0; i < 4; ++i) painter.fillRect(QRect(right - 4 + i, middle - 3 + i, 1, 7 - 2 * i), color);
}

void DrawBarItem(const QStyleOptionMenuItem& item, QPainter& painter) {
  const bool selected = item.state & QStyle::State_Selected;
  const bool enabled = item.state & QStyle::State_Enabled;
  painter.fillRect(item.rect, selected ? QColor(kMenuBarSelected) : MenuButtonFace(item.palette));
  painter.setPen(!enabled ? MenuGrayText(item.palette) : selected ? QColor(Qt::white) : QColor(Qt::black));
  painter.setFont(item.font);
  painter.drawText(item.rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, item.text);
}

void DrawItem(const QStyleOptionMenuItem& item, QPainter& painter) {
  const QRect r = item.rect;
  const int left = r.x(), top = r.y(), w = r.width(), h = r.height();
  const bool selected = item.state & QStyle::State_Selected;
  const bool enabled = item.state & QStyle::State_Enabled;
  const QColor strip(kMenuStrip);

  painter.fillRect(r, Qt::white);
  painter.fillRect(QRect(left, top, kMenuStripWidth, h), strip);
  if (selected) {
    painter.fillRect(QRect(left + kMenuStripWidth, top, w - kMenuStripWidth, h), QColor(kMenuSelected));
    painter.fillRect(QRect(left + w - kMenuStripWidth, top, kMenuStripWidth, h), strip);
    // A one-pixel frame from left + 3 to the right edge.
    const int frameLeft = left + 3;
    painter.fillRect(QRect(frameLeft, top, w - 3, 1), strip);
    painter.fillRect(QRect(frameLeft, top + h - 1, w - 3, 1), strip);
    painter.fillRect(QRect(frameLeft, top, 1, h), strip);
  }

  if (item.menuItemType == QStyleOptionMenuItem::Separator) {
    painter.fillRect(QRect(left + kMenuPictureLeft, top + 4, w - kMenuPictureLeft - 4, 1), QColor(kMenuSeparator));
    return;
  }

  const int pictureTop = top + HalfDown(h - kPictureSize);
  if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked) {
    const bool radio = item.checkType == QStyleOptionMenuItem::Exclusive;
    painter.drawPixmap(left + kMenuPictureLeft, pictureTop + 1,
                       MenuPicture(radio ? mpRadio : mpTick, PainterRatio(&painter)));
  } else if (!item.icon.isNull()) {
    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    painter.drawPixmap(left + kMenuPictureLeft, pictureTop,
                       item.icon.pixmap(QSize(kPictureSize, kPictureSize), PainterRatio(&painter), mode));
  }

  // "label\tshortcut": the menu puts the shortcut's name after a tab when
  // the caption holds none of its own.
  const qsizetype tab = item.text.indexOf(u'\t');
  const QString label = tab < 0 ? item.text : item.text.left(tab);
  const QString shortcut = tab < 0 ? QString() : item.text.mid(tab + 1, 255);
  const QColor gray = MenuGrayText(item.palette);
  const QColor text = selected ? QColor(Qt::white) : QColor(Qt::black);
  const QRect textArea(left + kMenuTextLeft, top, w - kMenuTextLeft, h);
  painter.setFont(item.font);
  painter.setPen(enabled ? text : gray);
  painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, label);
  if (!shortcut.isEmpty()) {
    painter.setPen(selected ? QColor(Qt::white) : gray);
    painter.drawText(textArea.adjusted(0, 0, -kMenuShortcutRight, 0),
                     Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shortcut);
  }
  if (item.menuItemType == QStyleOptionMenuItem::SubMenu) DrawSubmenuArrow(painter, r, enabled ? text : gray);
}

}  // namespace

QColor MenuButtonFace(const QPalette& palette) { return palette.color(QPalette::Active, QPalette::Button); }
QColor MenuGrayText(const QPalette& palette) { return palette.color(QPalette::Disabled, QPalette::WindowText); }

QPixmap MenuPicture(TMenuPicture picture, qreal dpr) {
  QPixmap pixmap(QSize(kPictureSize, kPictureSize) * dpr);
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  if (picture == mpTick) {
    QPainterPath tick;
    tick.moveTo(3.5, 8.0);
    tick.lineTo(6.5, 11.0);
    tick.lineTo(12.5, 4.5);
    painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(8.0, 8.0), 3.0, 3.0);
  }
  return pixmap;
}

void TMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  switch (element) {
    case CE_MenuBarItem:
      if (item) return DrawBarItem(*item, *painter);
      break;
    case CE_MenuItem:
      // A combo box's list may be drawn as menu items too; it keeps the
      // base style's look, as it is no menu.
      if (item && !qobject_cast<const QComboBox*>(widget)) return DrawItem(*item, *painter);
      break;
    case CE_MenuBarEmptyArea: return painter->fillRect(option->rect, MenuButtonFace(option->palette));
    case CE_MenuEmptyArea: return painter->fillRect(option->rect, Qt::white);
    default: break;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void TMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  switch (element) {
    case PE_PanelMenuBar: return painter->fillRect(option->rect, MenuButtonFace(option->palette));
    case PE_PanelMenu: return painter->fillRect(option->rect, Qt::white);
    case PE_FrameMenu: {
      // One pixel of the palette's shadow around a drop-down or popup menu.
      const QRect r = option->rect;
      const QColor frame = option->palette.color(QPalette::Active, QPalette::Dark);
      painter->fillRect(QRect(r.x(), r.y(), r.width(), 1), frame);
      painter->fillRect(QRect(r.x(), r.y() + r.height() - 1, r.width(), 1), frame);
      painter->fillRect(QRect(r.x(), r.y(), 1, r.height()), frame);
      painter->fillRect(QRect(r.x() + r.width() - 1, r.y(), 1, r.height()), frame);
      return;
    }
    default: break;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int TMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  if (metric == PM_MenuPanelWidth) return kMenuFrameWidth;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize TMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
  QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (type == CT_MenuItem && item && item->menuItemType == QStyleOptionMenuItem::Separator)
    result.setHeight(std::max(result.height(), kSeparatorHeight));
  return result;
}

void InstallMenuStyle() {
  if (qobject_cast<TMenuStyle*>(QApplication::style())) return;
  QApplication::setStyle(new TMenuStyle(QStyleFactory::create(QApplication::style()->name())));
}

}  // namespace orvel
