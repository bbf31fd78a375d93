#pragma once
// The whole-glyph default fonts, taken from Unifont: Latin (8 x 16),
// symbols and Hanja of KS X 1001 (16 x 16), and the graphic characters.
#include <string>
#include <vector>

#include "tools/fontgen/UnifontHex.h"

namespace orvel::fontgen {

// Each returns the font file's bytes (1 = ink). The KS fonts need the code
// page 949 tables (SetAnsiCodePage(949)).
std::string LatinFontFile(const std::vector<TGlyphBits>& unifont);    // 4,096 bytes
std::string SymbolFontFile(const std::vector<TGlyphBits>& unifont);   // 1,128 glyphs
std::string HanjaFontFile(const std::vector<TGlyphBits>& unifont);    // 4,888 glyphs
std::string GraphicFontFile(const std::vector<TGlyphBits>& unifont);  // 256 glyphs

// A 16-pixel cell for a code point: 16-wide glyphs as they are, 8-wide ones
// centred, or stretched when they are box-drawing lines that must join.
TGlyphBits CellGlyph(const std::vector<TGlyphBits>& unifont, char32_t cp);

}  // namespace orvel::fontgen
