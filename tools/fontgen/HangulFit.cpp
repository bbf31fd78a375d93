#include "tools/fontgen/HangulFit.h"

#include <algorithm>

#include "tools/fontgen/HangulModel.h"
#include "viewer/bitmapfont/Codeconv.h"

// Composition is the union of three pieces, so every pixel position can be
// solved on its own: for one position, choose which pieces have ink there so
// that the syllables that come out wrong at it weigh as little as possible
// (a syllable weighs as often as it occurs in text). Positions are solved
// one after another, twice over; a syllable that is already wrong at k
// other positions costs only 1 / (k + 1) of its weight at this one, so the
// errors gather in few, rare syllables and the rest come out identical.
//
// Each piece may only have ink inside its ownership mask (HangulModel.h).
// Ink a piece holds that its syllables always get from another piece is
// dropped at the end.

namespace orvel::fontgen {
namespace {

struct PixelSolver {
  const Model& m;
  std::vector<uint8_t> want;  // per syllable: ink wanted at this position
  std::vector<float> weight;  // per syllable: cost of being wrong here
  std::vector<int> count;     // per syllable: pieces with ink here
  std::vector<uint8_t> on;    // per piece

  explicit PixelSolver(const Model& model)
      : m(model), want(kSyllables), weight(kSyllables), count(kSyllables), on(kPieces) {}

  bool Wrong(int s, int c) const { return want[size_t(s)] ? c == 0 : c > 0; }

  float Delta(int q) const {
    const int step = on[size_t(q)] ? -1 : 1;
    float d = 0;
    for (int s : m.syllablesOf[size_t(q)]) {
      const int c = count[size_t(s)];
      d += weight[size_t(s)] * float(int(Wrong(s, c + step)) - int(Wrong(s, c)));
    }
    return d;
  }

  void Flip(int q) {
    const int step = on[size_t(q)] ? -1 : 1;
    on[size_t(q)] ^= 1;
    for (int s : m.syllablesOf[size_t(q)]) count[size_t(s)] += step;
  }

  // Tabu search over the free pieces, starting from the current choice;
  // leaves the best choice found.
  void Search(const std::vector<int>& free) {
    if (free.empty()) return;
    std::vector<uint8_t> best = on;
    float cost = 0, bestCost = 0;
    std::vector<int> tabuUntil(kPieces, 0);
    const int iterations = std::min<int>(400, 40 + 20 * int(free.size()));
    const int tenure = std::max<int>(2, int(free.size()) / 4);
    for (int it = 1; it <= iterations; ++it) {
      int pick = -1;
      float pickDelta = 0;
      for (int q : free) {
        const float d = Delta(q);
        const bool aspire = cost + d < bestCost - 1e-6f;
        if (tabuUntil[size_t(q)] > it && !aspire) continue;
        if (pick < 0 || d < pickDelta) pick = q, pickDelta = d;
      }
      if (pick < 0) break;
      Flip(pick);
      cost += pickDelta;
      tabuUntil[size_t(pick)] = it + tenure;
      if (cost < bestCost - 1e-6f) {
        bestCost = cost;
        best = on;
      }
    }
    for (int q : free)
      if (on[size_t(q)] != best[size_t(q)]) Flip(q);
  }
};

// Solves the pixel positions one by one, twice over; returns each piece's
// ink.
std::vector<Mask> SolvePixels(const Model& m, const std::vector<Mask>& own, const std::vector<float>& weights) {
  std::vector<Mask> ink(kPieces);
  std::vector<int> wrongCount(kSyllables, 0);
  std::vector<Mask> wrong(kSyllables);
  PixelSolver solver(m);
  constexpr int kRounds = 2;
  for (int round = 0; round < kRounds; ++round) {
    for (int p = 0; p < 256; ++p) {
      for (int s = 0; s < kSyllables; ++s) {
        solver.want[size_t(s)] = m.target[size_t(s)].test(size_t(p));
        const int elsewhere = wrongCount[size_t(s)] - int(wrong[size_t(s)].test(size_t(p)));
        solver.weight[size_t(s)] = weights[size_t(s)] / float(1 + elsewhere);
        solver.count[size_t(s)] = 0;
      }
      std::vector<int> free;
      for (int q = 0; q < kPieces; ++q) {
        solver.on[size_t(q)] = 0;
        const auto& syl = m.syllablesOf[size_t(q)];
        if (syl.empty() || !own[size_t(q)].test(size_t(p))) continue;
        const bool all = std::all_of(syl.begin(), syl.end(),
                                     [&](int s) { return solver.want[size_t(s)] != 0 || weights[size_t(s)] == 0; });
        const bool none = std::none_of(syl.begin(), syl.end(),
                                       [&](int s) { return solver.want[size_t(s)] != 0 && weights[size_t(s)] > 0; });
        if (none) continue;
        if (!all) free.push_back(q);
        // Start from the previous round's choice; pieces whose syllables all
        // have ink here are always on.
        if (all || ink[size_t(q)].test(size_t(p))) solver.Flip(q);
      }
      solver.Search(free);
      for (int q = 0; q < kPieces; ++q) ink[size_t(q)].set(size_t(p), solver.on[size_t(q)] != 0);
      for (int s = 0; s < kSyllables; ++s) {
        const bool w = solver.Wrong(s, solver.count[size_t(s)]);
        if (w != wrong[size_t(s)].test(size_t(p))) {
          wrongCount[size_t(s)] += w ? 1 : -1;
          wrong[size_t(s)].set(size_t(p), w);
        }
      }
    }
  }
  return ink;
}

// Ink that every fitted syllable of a piece also gets from another of its
// pieces adds nothing; drop it, from the consonants first, so that a stroke
// stays with the jamo it belongs to.
void DropRedundantInk(const Model& m, const std::vector<float>& weights, std::vector<Mask>& ink) {
  for (bool vowels : {false, true}) {
    for (int q = 0; q < kPieces; ++q) {
      if ((q >= kVowelBase && q < kFinalBase) != vowels) continue;
      for (int p = 0; p < 256; ++p) {
        if (!ink[size_t(q)].test(size_t(p))) continue;
        const auto& syl = m.syllablesOf[size_t(q)];
        const bool redundant = std::all_of(syl.begin(), syl.end(), [&](int s) {
          if (weights[size_t(s)] == 0) return true;
          for (int other : m.pieces[size_t(s)])
            if (other >= 0 && other != q && ink[size_t(other)].test(size_t(p))) return true;
          return false;
        });
        if (redundant) ink[size_t(q)].reset(size_t(p));
      }
    }
  }
}

}  // namespace

std::vector<float> FitWeights(const std::vector<double>& counts) {
  std::vector<float> weights(kSyllables);
  for (int s = 0; s < kSyllables; ++s) weights[size_t(s)] = float(std::max(counts[size_t(s)], kUnseenCount));
  return weights;
}

THangulPieces FitHangulPieces(const std::vector<TGlyphBits>& syllables, const std::vector<float>& weights) {
  const Model m = BuildModel(syllables);
  std::vector<Mask> ink = SolvePixels(m, OwnershipMasks(m, weights), weights);
  DropRedundantInk(m, weights, ink);

  THangulPieces out;
  auto toGlyph = [&](int q) {
    TGlyphBits g;
    g.Width = 16;
    for (int p = 0; p < 256; ++p)
      if (ink[size_t(q)].test(size_t(p))) g.SetInk(p % 16, p / 16);
    return g;
  };
  for (int set = 0; set < 8; ++set)
    for (int i = 1; i < 20; ++i) out.Initial[set][i] = toGlyph(set * 20 + i);
  for (int set = 0; set < 4; ++set)
    for (int v = 1; v < 22; ++v) out.Vowel[set][v] = toGlyph(kVowelBase + set * 22 + v);
  for (int set = 0; set < 4; ++set)
    for (int f = 1; f < 28; ++f) out.Final[set][f] = toGlyph(kFinalBase + set * 28 + f);
  return out;
}

TGlyphBits ComposeSyllable(const THangulPieces& pieces, int syllable) {
  const THangulParts p = HangulParts(SyllableToJohab(char16_t(0xAC00 + syllable)));
  TGlyphBits g = pieces.Initial[p.InitialSet][p.Initial];
  const TGlyphBits& v = pieces.Vowel[p.VowelSet][p.Vowel];
  const TGlyphBits& f = pieces.Final[p.FinalSet][p.Final];
  for (int i = 0; i < 32; ++i) g.Bits[i] |= v.Bits[i] | f.Bits[i];
  return g;
}

std::string HangulFontFile(const THangulPieces& pieces) {
  std::string file;
  auto add = [&file](const TGlyphBits& g) { file.append(reinterpret_cast<const char*>(g.Bits), 32); };
  for (const auto& set : pieces.Initial)
    for (const auto& g : set) add(g);
  for (const auto& set : pieces.Vowel)
    for (const auto& g : set) add(g);
  for (const auto& set : pieces.Final)
    for (const auto& g : set) add(g);
  return file;
}

}  // namespace orvel::fontgen
