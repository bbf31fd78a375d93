#pragma once
// Reading GNU Unifont's .hex file: one glyph per line, "XXXX:" followed by
// 32 hexadecimal digits (8 x 16) or 64 (16 x 16), 1 = ink.
#include <cstdint>
#include <string>
#include <vector>

namespace orvel::fontgen {

// A 16 x 16 glyph in font-file form: 16 rows of 2 bytes, 1 = ink, most
// significant bit leftmost. An 8-pixel-wide glyph sits in the left byte.
struct TGlyphBits {
  uint8_t Bits[32] = {};
  int Width = 0;  // 0: no glyph

  bool Ink(int x, int y) const { return (Bits[y * 2 + x / 8] >> (7 - x % 8)) & 1; }
  void SetInk(int x, int y) { Bits[y * 2 + x / 8] |= uint8_t(0x80 >> (x % 8)); }
};

// The glyphs of the Basic Multilingual Plane, indexed by code point. False
// when the file cannot be read or holds no glyph.
bool LoadUnifontHex(const std::string& path, std::vector<TGlyphBits>& glyphs);

}  // namespace orvel::fontgen
