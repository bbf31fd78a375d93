#pragma once
// Conversions between UTF-8 (paths, settings, byte strings) and UTF-16 (all
// text inside the programs). Malformed UTF-8 becomes U+FFFD; lone surrogates
// become U+FFFD in UTF-8.
#include <string>
#include <string_view>

namespace orvel {

std::u16string FromUtf8(std::string_view s);
std::string ToUtf8(std::u16string_view s);

// Length of a zero-terminated wide text; a null pointer has length 0.
inline size_t WideLen(const char16_t* s) {
  if (!s) return 0;
  return std::char_traits<char16_t>::length(s);
}

}  // namespace orvel
