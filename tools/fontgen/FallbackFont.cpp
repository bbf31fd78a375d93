#include "tools/fontgen/FallbackFont.h"

namespace orvel::fontgen {

std::string FallbackFontFile(const std::vector<TGlyphBits>& unifont) {
  constexpr size_t kCodes = 0x10000;
  std::string file(kCodes * 33, '\0');
  for (size_t cp = 0; cp < kCodes && cp < unifont.size(); ++cp) {
    TGlyphBits g = unifont[cp];
    // A no-break space is a space; the soft hyphen a hyphen (Unifont draws
    // it as a dashed box).
    if (cp == 0x00A0) g = unifont[u' '];
    if (cp == 0x00AD) g = unifont[u'-'];
    if (g.Width != 8 && g.Width != 16) continue;
    file[cp] = char(g.Width);
    for (int i = 0; i < 32; ++i) file[kCodes + cp * 32 + size_t(i)] = char(g.Bits[i]);
  }
  return file;
}

}  // namespace orvel::fontgen
