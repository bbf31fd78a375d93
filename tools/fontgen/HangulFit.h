#pragma once
// Derives the jamo pieces of the 8 x 4 x 4 Hangul font from whole syllable
// glyphs, so that composing a syllable from its three pieces gives back the
// drawn syllable as often as the set layout allows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/fontgen/UnifontHex.h"

namespace orvel::fontgen {

constexpr int32_t kSyllables = 11172;

// The pieces in font-file form (1 = ink); glyph 0 of every set is blank.
struct THangulPieces {
  TGlyphBits Initial[8][20];
  TGlyphBits Vowel[4][22];
  TGlyphBits Final[4][28];
};

// How much each syllable counts in the fit, from counts[k], the number of
// times U+AC00 + k occurs in real text: syllables rarely or never seen
// count as if seen kUnseenCount times, so that the fit does not give them up.
constexpr double kUnseenCount = 3;
std::vector<float> FitWeights(const std::vector<double>& counts);

// syllables[k] is the glyph of U+AC00 + k, weights[k] how much drawing it
// exactly counts (0: not at all). The fit draws as many syllables exactly as
// it can, counted by weight, then keeps the differing pixels few, counted
// the same way.
THangulPieces FitHangulPieces(const std::vector<TGlyphBits>& syllables, const std::vector<float>& weights);

// Syllable U+AC00 + syllable composed of its three pieces.
TGlyphBits ComposeSyllable(const THangulPieces& pieces, int syllable);

// The 11,520-byte font file: initial sets, vowel sets, final sets, each set
// glyph 0 first.
std::string HangulFontFile(const THangulPieces& pieces);

}  // namespace orvel::fontgen
