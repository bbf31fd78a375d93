#pragma once
// The fallback glyphs of bitmap-font mode: a character the ANSI code page
// cannot represent (a no-break space, typographic quotes, CJK ideographs
// outside the code page, symbols) is drawn with its glyph from the
// fallback font, GNU Unifont's glyph of every character of the Basic
// Multilingual Plane, 8 or 16 pixels wide; only a character without one
// becomes "?".
//
// The width of every UTF-16 unit in bitmap mode, in 8-pixel cells, is
// BitmapCells()[unit]: layout, drawing, hit testing and selection all read
// this one table, so they agree.
#include <cstdint>
#include <string>

#include "viewer/bitmapfont/Putbmpfont.h"

namespace orvel {

// The file in the fonts folder: 65,536 widths (0 = no glyph, 8 or 16), then
// 65,536 glyphs of 32 bytes (1 = ink; an 8-wide glyph in the left byte).
constexpr const char* kFallbackFontName = "unifont.fbk";
constexpr int64_t kFallbackFontSize = 65536 * 33;

// Loads the fallback font (a missing file or one of another size leaves no
// fallback glyphs: those characters are "?" again).
void LoadFallbackFont(const std::string& path);

// The cells of each unit: its byte count in the ANSI code page when the
// code page represents it, else its fallback glyph's width / 8, else 1 (the
// "?"). Follows the current code page and fallback font.
const uint8_t* BitmapCells();

// The fallback glyph of ch, in drawing form; false when ch has none.
bool FallbackGlyph(char16_t ch, TBitmapGlyph& out);

}  // namespace orvel
