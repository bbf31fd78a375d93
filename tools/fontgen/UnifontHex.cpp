#include "tools/fontgen/UnifontHex.h"

#include <fstream>

#include "platform/HexDigit.h"

namespace orvel::fontgen {

bool LoadUnifontHex(const std::string& path, std::vector<TGlyphBits>& glyphs) {
  std::ifstream in(path);
  if (!in) return false;
  glyphs.assign(0x10000, TGlyphBits{});
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 6) continue;
    // The code point: hexadecimal digits only (a damaged line is skipped,
    // not thrown at the caller).
    unsigned long cp = 0;
    bool number = true;
    for (size_t i = 0; i < colon; ++i) {
      const int d = HexDigitValue(line[i]);
      number = number && d >= 0;
      cp = cp << 4 | unsigned(d < 0 ? 0 : d);
    }
    if (!number) continue;
    const std::string hex = line.substr(colon + 1);
    const size_t digits = hex.size() - (hex.size() && hex.back() == '\r');
    if (cp >= 0x10000 || (digits != 32 && digits != 64)) continue;
    TGlyphBits g;
    g.Width = digits == 32 ? 8 : 16;
    const int bytesPerRow = g.Width / 8;
    bool ok = true;
    for (int i = 0; i < 16 * bytesPerRow; ++i) {
      const int hi = HexDigitValue(hex[size_t(i) * 2]), lo = HexDigitValue(hex[size_t(i) * 2 + 1]);
      if (hi < 0 || lo < 0) ok = false;
      g.Bits[(i / bytesPerRow) * 2 + i % bytesPerRow] = uint8_t(hi << 4 | lo);
    }
    if (!ok) continue;
    glyphs[cp] = g;
    ++count;
  }
  return count > 0;
}

}  // namespace orvel::fontgen
