// The five bitmap font files read from any bytes, then glyphs composed from
// them. Each file's size is chosen by one leading byte (missing, its proper
// size, its other proper size, or any size); the rest of the bytes, repeated,
// fill the files and then name the codes whose glyphs are built.
#include <algorithm>
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "viewer/bitmapfont/Putbmpfont.h"

using namespace orvel;

namespace {

struct TFontFile {
  const char* Name;
  int64_t Size, OtherSize;
};
constexpr TFontFile kFiles[] = {
    {"fuzz.han", kHanFontSize, kHanFontSizeNoBlank},       {"fuzz.eng", kEngFontSize, kEngFontSize / 2},
    {"fuzz.ksg", kKSGFontSize, kKSGFontSize / 2},          {"fuzz.spc", kSPCFontMaxSize, kSPCFontShortSize},
    {kHanjaFontName, kHanjaFontSize, kHanjaFontSize - 32},
};

void CheckGlyph(const TBitmapGlyph& glyph) { ORVEL_FUZZ_CHECK(glyph.GetWidth() == 8 || glyph.GetWidth() == 16); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallSilentUI();
  // Every code once, on the empty tables.
  for (uint32_t code = 0; code < 0x10000; ++code) {
    CheckGlyph(BitmapGlyphOfCode(uint16_t(code), true));
    CheckGlyph(BitmapGlyphOfChar(char16_t(code)));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::TBytes in(data, size);
  uint8_t modes[5];
  uint16_t sizes[5];
  for (int i = 0; i < 5; ++i) {
    modes[i] = in.Byte() % 4;
    sizes[i] = in.Word();
  }
  const std::string_view fill = in.Rest();
  const std::string folder = fuzz::ScratchDir() + "/Fonts";
  std::filesystem::create_directories(folder);
  for (int i = 0; i < 5; ++i) {
    const TFontFile& f = kFiles[i];
    if (modes[i] == 0) {
      std::filesystem::remove(folder + "/" + f.Name);
      continue;
    }
    const size_t n = size_t(modes[i] == 1 ? f.Size : modes[i] == 2 ? f.OtherSize : sizes[i] % (f.Size + 2));
    std::string bytes(n, '\0');
    for (size_t j = 0; j < n && !fill.empty(); ++j) bytes[j] = fill[j % fill.size()];
    fuzz::WriteScratchFile(std::string("Fonts/") + f.Name, bytes);
  }
  LoadBitmapFontsFrom(folder, kFiles[0].Name, kFiles[1].Name, kFiles[2].Name, kFiles[3].Name);

  for (size_t i = 0; i + 1 < fill.size(); i += 2) {
    const uint16_t code = uint16_t(uint8_t(fill[i]) | uint8_t(fill[i + 1]) << 8);
    CheckGlyph(BitmapGlyphOfCode(code, true));
    CheckGlyph(BitmapGlyphOfCode(code & 0xFF, false));
    CheckGlyph(BitmapGlyphOfChar(char16_t(code)));
    HangulParts(code);
  }
  return 0;
}
