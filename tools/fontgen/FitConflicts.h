#pragma once
// Why the fit cannot draw a syllable exactly: the other syllables that share
// one of its pieces and would need that piece drawn otherwise.
#include <array>
#include <vector>

#include "tools/fontgen/UnifontHex.h"

namespace orvel::fontgen {

struct TExactConflicts {
  // False when a pixel of the syllable lies outside where any of its pieces
  // may have ink, so that it cannot be drawn exactly even alone.
  bool Alone = true;
  // Per piece (initial, vowel, final): the syllables sharing it that cannot
  // be drawn exactly together with this one, because one of the two needs
  // ink from that piece (no other of its pieces may give it) at a pixel
  // where the other has none.
  std::array<std::vector<int>, 3> With;
};

// syllables[k] is the glyph of U+AC00 + k, weights[k] its weight in the
// fit (FitWeights); which lists syllable numbers.
std::vector<TExactConflicts> ExactConflicts(const std::vector<TGlyphBits>& syllables,
                                            const std::vector<float>& weights, const std::vector<int>& which);

}  // namespace orvel::fontgen
