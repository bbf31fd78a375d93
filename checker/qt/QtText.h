#pragma once
// Wide text and colours between the checker's core and Qt.
#include <QColor>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvel {

inline QString ToQ(std::u16string_view s) { return QString::fromUtf16(s.data(), qsizetype(s.size())); }
inline std::u16string FromQ(const QString& s) { return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())); }

inline QColor RgbToQ(uint32_t rgb) { return QColor::fromRgb(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }
inline uint32_t QToRgb(const QColor& c) { return uint32_t(c.rgb()) & 0xFFFFFF; }

}  // namespace orvel
