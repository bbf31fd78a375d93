#include "tools/fontgen/WholeFonts.h"

#include "platform/CodePage.h"

namespace orvel::fontgen {
namespace {

bool IsBoxDrawing(char32_t cp) { return cp >= 0x2500 && cp <= 0x259F; }

// Stretches an 8-pixel glyph to 16 keeping its middle columns one to one
// and repeating the edge columns, so lines that reach the edges join their
// neighbours while vertical strokes stay thin and centred.
TGlyphBits Stretch(const TGlyphBits& g) {
  static constexpr int kSourceColumn[16] = {0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7};
  TGlyphBits out;
  out.Width = 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (g.Ink(kSourceColumn[x], y)) out.SetInk(x, y);
  return out;
}

TGlyphBits Centre(const TGlyphBits& g) {
  TGlyphBits out;
  out.Width = 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x)
      if (g.Ink(x, y)) out.SetInk(x + 4, y);
  return out;
}

void Append(std::string& file, const TGlyphBits& g, int bytesPerRow) {
  for (int y = 0; y < 16; ++y)
    for (int b = 0; b < bytesPerRow; ++b) file.push_back(char(g.Bits[y * 2 + b]));
}

// The glyphs of KS X 1001 rows first..last, each cell decoded through code
// page 949.
std::string KSRowsFile(const std::vector<TGlyphBits>& unifont, int first, int last) {
  const AnsiTables& t = Ansi();
  std::string file;
  for (int r = first; r <= last; ++r) {
    for (int c = 1; c <= 94; ++c) {
      const char16_t u = t.pair[(r + 0xA0) << 8 | (c + 0xA0)];
      Append(file, CellGlyph(unifont, u), 2);
    }
  }
  return file;
}

}  // namespace

TGlyphBits CellGlyph(const std::vector<TGlyphBits>& unifont, char32_t cp) {
  // Unifont draws these two as dashed placeholder boxes: a soft hyphen is
  // shown as a hyphen, the Hangul filler as nothing.
  if (cp == 0x00AD) cp = u'-';
  if (cp == 0x3164 || cp == 0 || cp == 0xFFFD || cp >= unifont.size()) return TGlyphBits{};
  const TGlyphBits& g = unifont[cp];
  if (g.Width == 16) return g;
  if (g.Width == 8) return IsBoxDrawing(cp) ? Stretch(g) : Centre(g);
  return TGlyphBits{};
}

std::string LatinFontFile(const std::vector<TGlyphBits>& unifont) {
  std::string file;
  for (int b = 0; b < 256; ++b) {
    // ASCII and Latin-1; control codes stay blank.
    const bool printable = (b >= 0x20 && b < 0x7F) || b >= 0xA0;
    const TGlyphBits& g = unifont[size_t(b)];
    Append(file, printable && g.Width == 8 ? g : TGlyphBits{}, 1);
  }
  return file;
}

std::string SymbolFontFile(const std::vector<TGlyphBits>& unifont) { return KSRowsFile(unifont, 1, 12); }

std::string HanjaFontFile(const std::vector<TGlyphBits>& unifont) { return KSRowsFile(unifont, 42, 93); }

std::string GraphicFontFile(const std::vector<TGlyphBits>& unifont) {
  // Glyphs 0 .. 127 are never drawn; 128 .. 223 are the box-drawing lines
  // U+2500 .. U+255F, 224 .. 255 the block elements U+2580 .. U+259F.
  std::string file(128 * 32, '\0');
  for (int i = 0; i < 128; ++i) {
    const char32_t cp = i < 96 ? 0x2500 + i : 0x2580 + (i - 96);
    Append(file, CellGlyph(unifont, cp), 2);
  }
  return file;
}

}  // namespace orvel::fontgen
