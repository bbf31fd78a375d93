// fontgen UNIFONT_HEX SYLLABLE_FREQ OUTPUT_FOLDER
// Builds the default bitmap fonts of the viewer from GNU Unifont:
// default.han, default.eng, default.spc, default.ksg and hanja.fnt, and the
// fallback glyphs unifont.fbk. The Hangul pieces are fitted to the
// syllables by how often each occurs in real text (SYLLABLE_FREQ, see
// tools/fontgen/syllable-freq.txt).
// The fonts are derived from GNU Unifont and carry its licence (GPL-2+ with
// the font embedding exception).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/FileUtil.h"
#include "tools/fontgen/FallbackFont.h"
#include "tools/fontgen/HangulFit.h"
#include "tools/fontgen/SyllableCounts.h"
#include "tools/fontgen/UnifontHex.h"
#include "tools/fontgen/WholeFonts.h"

using namespace orvel;
using namespace orvel::fontgen;

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s UNIFONT_HEX SYLLABLE_FREQ OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  std::vector<TGlyphBits> unifont;
  if (!LoadUnifontHex(argv[1], unifont)) {
    std::fprintf(stderr, "fontgen: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<double> counts;
  if (!LoadSyllableCounts(argv[2], counts)) {
    std::fprintf(stderr, "fontgen: cannot read %s\n", argv[2]);
    return 1;
  }
  if (!SetAnsiCodePage(949)) {
    std::fprintf(stderr, "fontgen: code page 949 is not available\n");
    return 1;
  }
  std::vector<TGlyphBits> syllables(unifont.begin() + 0xAC00, unifont.begin() + 0xAC00 + kSyllables);
  for (const TGlyphBits& g : syllables) {
    if (g.Width != 16) {
      std::fprintf(stderr, "fontgen: %s lacks Hangul syllables\n", argv[1]);
      return 1;
    }
  }

  const std::string folder = argv[3];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::pair<const char*, std::string> files[] = {
      {"default.eng", LatinFontFile(unifont)},
      {"default.spc", SymbolFontFile(unifont)},
      {"hanja.fnt", HanjaFontFile(unifont)},
      {"default.ksg", GraphicFontFile(unifont)},
      {"default.han", HangulFontFile(FitHangulPieces(syllables, FitWeights(counts)))},
      {"unifont.fbk", FallbackFontFile(unifont)},
  };
  for (const auto& [name, bytes] : files) {
    const std::string path = folder + "/" + name;
    if (!WriteFileAtomic(path, bytes)) {
      std::fprintf(stderr, "fontgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
