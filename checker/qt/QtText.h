#pragma once
// Colours between the checker's core and Qt (0xRRGGBB), and its wide text.
#include <QColor>
#include <QString>
#include <cstdint>

#include "platform/qt/QtWide.h"

namespace orvel {

inline QColor RgbToQ(uint32_t rgb) { return QColor::fromRgb(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }
inline uint32_t QToRgb(const QColor& c) { return uint32_t(c.rgb()) & 0xFFFFFF; }

}  // namespace orvel
