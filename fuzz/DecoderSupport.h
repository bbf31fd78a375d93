#pragma once
// What the decoder targets compare: a list's lines, and the lines a text
// should give by the line-break rule (CR LF, LF and CR end a line, LF CR
// ends two, a zero unit is stored as U+2400, a final break adds no empty line).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/document/Ovstrings.h"

namespace orvel::fuzz {

using TLines = std::vector<std::u16string>;

inline TLines ListLines(const TOVStringList& list) {
  TLines lines;
  for (int32_t i = 0; i < list.GetCount(); ++i) lines.emplace_back(list.GetView(i));
  return lines;
}

inline TLines ExpectedLines(std::u16string_view units) {
  std::u16string text(units);
  std::replace(text.begin(), text.end(), u'\0', u'\u2400');
  TLines lines;
  size_t start = 0, i = 0;
  while (i < text.size()) {
    if (text[i] != u'\r' && text[i] != u'\n') {
      ++i;
      continue;
    }
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == u'\r') ++i;
    if (i < text.size() && text[i] == u'\n') ++i;
    start = i;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// No line holds a break or a zero unit.
inline bool LinesAreClean(const TOVStringList& list) {
  for (int32_t i = 0; i < list.GetCount(); ++i)
    for (char16_t u : list.GetView(i))
      if (u == u'\r' || u == u'\n' || u == 0) return false;
  return true;
}

// A copy of the bytes in a block of exactly their size, so that the
// sanitizer sees any read past the end.
inline std::unique_ptr<uint8_t[]> ExactCopy(const uint8_t* data, size_t size) {
  std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
  if (size) std::memcpy(copy.get(), data, size);
  return copy;
}

// The lines that the decoder of an encoding makes of the bytes; UTF-16
// bigEndian without a mark is decoded as if an FE FF mark stood before it.
inline TLines Decoded(TOVTextEncoding encoding, const uint8_t* data, size_t size, bool bigEndian = false) {
  if (encoding == teUnicode && bigEndian && !(size >= 2 && data[0] == 0xFE && data[1] == 0xFF)) {
    std::string marked = "\xFE\xFF" + std::string(reinterpret_cast<const char*>(data), size);
    return Decoded(encoding, reinterpret_cast<const uint8_t*>(marked.data()), marked.size());
  }
  auto bytes = ExactCopy(data, size);
  TOVStringList list;
  if (encoding == teUnicode) list.SetUnicodeTextStr(reinterpret_cast<const char16_t*>(bytes.get()), int64_t(size));
  else if (encoding == teUtf8) list.SetUtf8TextStr(reinterpret_cast<const char*>(bytes.get()), int64_t(size));
  else list.SetTextStr(reinterpret_cast<const char*>(bytes.get()), int64_t(size));
  return ListLines(list);
}

}  // namespace orvel::fuzz
