// The font generator's reader of GNU Unifont's .hex file, on any text:
// it never throws or overruns, keeps one glyph per code point of the Basic
// Multilingual Plane, each 8 or 16 pixels wide or absent.
#include "fuzz/FuzzSupport.h"
#include "tools/fontgen/UnifontHex.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path =
      fuzz::WriteScratchFile("unifont.hex", std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<fontgen::TGlyphBits> glyphs;
  if (!fontgen::LoadUnifontHex(path, glyphs)) return 0;
  ORVEL_FUZZ_CHECK(glyphs.size() == 0x10000);
  size_t shown = 0;
  for (const fontgen::TGlyphBits& g : glyphs) {
    ORVEL_FUZZ_CHECK(g.Width == 0 || g.Width == 8 || g.Width == 16);
    shown += g.Width != 0;
  }
  ORVEL_FUZZ_CHECK(shown > 0);
  return 0;
}
