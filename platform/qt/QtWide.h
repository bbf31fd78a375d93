#pragma once
// Wide text (UTF-16) to and from QString; both are UTF-16, so nothing is
// converted.
#include <QString>
#include <string>
#include <string_view>

namespace orvel {

inline QString ToQ(std::u16string_view s) { return QString::fromUtf16(s.data(), qsizetype(s.size())); }
inline std::u16string FromQ(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
}

}  // namespace orvel
