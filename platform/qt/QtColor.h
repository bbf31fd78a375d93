#pragma once
// TColor (red in the low byte) to and from Qt's colours.
#include <QColor>

#include "platform/Color.h"

namespace orvel {

inline QRgb ToQRgb(TColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline QColor ToQColor(TColor c) { return QColor(ToQRgb(c)); }
inline TColor FromQColor(const QColor& c) { return TColor(c.red() | c.green() << 8 | c.blue() << 16); }

}  // namespace orvel
