#pragma once
// The look of every menu of the viewer: the menu bar's items on the button
// face, highlighted in deep blue; the items of the drop-down and popup
// menus on white with a blue strip at their left, a framed light-blue bar
// under the selected one, thin grey separators, grey labels of disabled
// items and grey shortcut names at the right. Sizes stay those the base
// style measures; only the painting is ours.
#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>

namespace orvel {

inline constexpr QRgb kMenuBarSelected = 0xFF1466CC;  // menu bar item, selected
inline constexpr QRgb kMenuStrip = 0xFF2F7EE3;        // strips and frame
inline constexpr QRgb kMenuSelected = 0xFF97BCF4;     // selected item
inline constexpr QRgb kMenuSeparator = 0xFFDCDCDC;
inline constexpr int kMenuStripWidth = 4;
inline constexpr int kMenuTextLeft = 28;      // label start, from the item's left
inline constexpr int kMenuPictureLeft = 8;    // tick, radio mark or picture
inline constexpr int kMenuShortcutRight = 8;  // shortcut end, from the item's right

// The button-face colour of the menu bar and the grey of disabled labels
// and shortcut names, taken from the palette the menu is drawn with.
QColor MenuButtonFace(const QPalette& palette);
QColor MenuGrayText(const QPalette& palette);

// ilMenu: 16 x 16 pictures drawn at the device-pixel ratio dpr, so that
// they stay sharp on dense screens. 0 is the tick, 1 the radio mark.
enum TMenuPicture { mpTick = 0, mpRadio = 1 };
QPixmap MenuPicture(TMenuPicture picture, qreal dpr);

class TMenuStyle : public QProxyStyle {
  Q_OBJECT

 public:
  using QProxyStyle::QProxyStyle;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
};

// Puts the style on the whole application once, over the style in use: a
// style set on a widget does not reach the menus made later (submenus, the
// items added at run time, popups), an application style does.
void InstallMenuStyle();

}  // namespace orvel
