#pragma once
// The Hangul pieces as the fit sees them: which three pieces each syllable is
// composed of, the syllables' glyphs as pixel masks, and where each piece may
// have ink.
#include <array>
#include <bitset>
#include <vector>

#include "tools/fontgen/HangulFit.h"
#include "tools/fontgen/UnifontHex.h"
#include "viewer/bitmapfont/Putbmpfont.h"

namespace orvel::fontgen {

// Pieces are numbered initials (set * 20 + index), then vowels, then finals.
constexpr int kInitialPieces = 8 * 20, kVowelPieces = 4 * 22, kFinalPieces = 4 * 28;
constexpr int kVowelBase = kInitialPieces, kFinalBase = kInitialPieces + kVowelPieces;
constexpr int kPieces = kFinalBase + kFinalPieces;

// One bit per pixel, row by row.
using Mask = std::bitset<256>;

struct Model {
  std::vector<THangulParts> parts;            // per syllable
  std::vector<std::array<int, 3>> pieces;     // per syllable; -1 for no final
  std::vector<std::vector<int>> syllablesOf;  // per piece
  std::vector<Mask> target;                   // per syllable
};

// syllables[k] is the glyph of U+AC00 + k.
Model BuildModel(const std::vector<TGlyphBits>& syllables);

// Where each piece may have ink, given how much each syllable counts.
std::vector<Mask> OwnershipMasks(const Model& m, const std::vector<float>& weights);

}  // namespace orvel::fontgen
