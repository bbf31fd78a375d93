#pragma once
// The bytes of a UTF-16 text in either byte order, as a file holds them.
#include <string>
#include <string_view>

namespace orvel::test {

inline std::string Utf16Bytes(std::u16string_view s, bool bigEndian = false) {
  std::string out;
  out.reserve(s.size() * 2);
  for (char16_t u : s) {
    out.push_back(char(bigEndian ? u >> 8 : u & 0xFF));
    out.push_back(char(bigEndian ? u & 0xFF : u >> 8));
  }
  return out;
}

inline std::string Utf16LE(std::u16string_view s) { return Utf16Bytes(s); }

}  // namespace orvel::test
