#pragma once
// The fallback font: a glyph for every character of the Basic Multilingual
// Plane that Unifont draws, for the characters the ANSI code page cannot
// represent (viewer/bitmapfont/FallbackFont.h reads it).
#include <string>
#include <vector>

#include "tools/fontgen/UnifontHex.h"

namespace orvel::fontgen {

// The file's bytes: 65,536 widths (0 = no glyph, 8 or 16), then 65,536
// glyphs of 32 bytes (16 rows of 2 bytes, 1 = ink; an 8-wide glyph in the
// left byte).
std::string FallbackFontFile(const std::vector<TGlyphBits>& unifont);

}  // namespace orvel::fontgen
