#pragma once
// The bitmap fonts: the process-wide glyph tables, the loading of the five
// font files, and the glyph of a character built into a 32-byte buffer.
//
// Glyphs are kept in drawing form: a 0 bit is ink, a 1 bit is paper (the
// font files hold 1 = ink; the loaders invert what they read). A 16 x 16
// glyph is 16 rows of 2 bytes, the first byte the left 8 pixels, the most
// significant bit leftmost; an 8 x 16 glyph is 16 rows of 1 byte.
//
// Drawing a glyph: build it with BitmapGlyphOfChar (or BitmapGlyphOfCode),
// then paint its GetWidth() x 16 pixels, Ink() in the text colour and paper
// in the background colour.
#include <cstdint>
#include <string>

namespace orvel {

// Files of the fonts folder.
constexpr int64_t kHanFontSize = 11520;         // 8 x 4 x 4 sets with blank glyphs 0
constexpr int64_t kHanFontSizeNoBlank = 11008;  // the same sets without glyph 0
constexpr int64_t kEngFontSize = 4096;
constexpr int64_t kKSGFontSize = 8192;
constexpr int64_t kSPCFontMaxSize = 36096;
constexpr int64_t kSPCFontShortSize = 33696;  // row 2 with only 69 cells
constexpr int64_t kHanjaFontSize = 156416;
constexpr const char* kHanjaFontName = "hanja.fnt";

constexpr int32_t kSymbolGlyphs = 1128;  // KS X 1001 rows 1-12
constexpr int32_t kHanjaGlyphs = 4888;   // KS X 1001 rows 42-93

using TGlyph16 = uint8_t[32];
using TGlyph8 = uint8_t[16];

// The glyph tables, zero-filled until loaded (so unloaded glyphs are solid
// ink). Index 0 of each Hangul set is the blank piece.
struct TBitmapFontTables {
  TGlyph16 Initial[8][20];
  TGlyph16 Vowel[4][22];
  TGlyph16 Final[4][28];
  TGlyph8 Latin[256];
  TGlyph16 KSG[256];  // 128 .. 255 are used
  TGlyph16 Symbol[kSymbolGlyphs];
  TGlyph16 Hanja[kHanjaGlyphs];
};

const TBitmapFontTables& BitmapFontTables();

// Loads the Hangul (hanFont), Latin (engFont), graphic (ksgFont) and symbol
// (spcFont) fonts, "hanja.fnt" and the fallback font (FallbackFont.h) from
// folder, in that order. Names ignore
// letter case. A missing file leaves its table as it was; a Hangul font of a
// wrong size shows the warning "Invalid Font File" and keeps the old Hangul
// glyphs.
void LoadBitmapFontsFrom(const std::string& folder, const std::string& hanFont, const std::string& engFont,
                         const std::string& ksgFont, const std::string& spcFont);
// The same from the folder "Fonts" of the program folder.
void LoadBitmapFonts(const std::string& hanFont, const std::string& engFont, const std::string& ksgFont,
                     const std::string& spcFont);
std::string BitmapFontFolder();

// One built glyph: 16 rows of 2 bytes in drawing form, GetWidth() pixels
// wide (8 for a one-byte character, using only the first byte of each row).
struct TBitmapGlyph {
  uint8_t Bits[32];
  int32_t Width = 16;

  int32_t GetWidth() const { return Width; }
  bool Ink(int32_t x, int32_t y) const { return !((Bits[y * 2 + x / 8] >> (7 - x % 8)) & 1); }
};

// The Hangul composition tables, indexed by the 5-bit Johab fields and by
// the initial (1..19), vowel (1..21) and final (1..27) indexes, 0 for none.
extern const uint8_t InitialIndex[32];
extern const uint8_t MedialIndex[32];
extern const uint8_t FinalIndex[32];
extern const uint8_t InitialSetOpen[22];
extern const uint8_t InitialSetClosed[22];
extern const uint8_t VowelSetOpen[20];
extern const uint8_t VowelSetClosed[20];
extern const uint8_t FinalSet[22];

// The sets and indexes a Johab syllable code is composed from.
struct THangulParts {
  int32_t Initial, Vowel, Final;           // indexes, 0 = none
  int32_t InitialSet, VowelSet, FinalSet;  // sets of the three pieces
};
THangulParts HangulParts(uint16_t johab);

// The glyph of a code: a one-byte character (twoBytes false, code < 256)
// or a Johab code (Codeconv.h).
TBitmapGlyph BitmapGlyphOfCode(uint16_t code, bool twoBytes);
// The glyph of a UTF-16 unit as the viewer draws it: its form in the ANSI
// code page, converted to Johab when it has two bytes; a unit the code page
// cannot represent has its fallback glyph, or else that of "?". Its width
// is BitmapCells()[ch] cells.
TBitmapGlyph BitmapGlyphOfChar(char16_t ch);

}  // namespace orvel
