#include "tools/fontgen/HangulFit.h"

#include <algorithm>
#include <bitset>
#include <cstring>

#include "viewer/bitmapfont/Codeconv.h"
#include "viewer/bitmapfont/Putbmpfont.h"

// Composition is the union of three pieces, so every pixel position can be
// solved on its own: for one position, choose which pieces have ink there so
// that as few syllables as possible come out wrong at it. Positions are
// solved one after another, twice over; a syllable that is already wrong at
// k other positions costs only 1 / (k + 1) at this one, so the errors gather
// in few syllables and the rest come out identical.
//
// Each piece may only have ink inside its ownership mask (where its own
// strokes lie), so that a piece never carries a stroke of another jamo:
// a vowel piece holds the pixels common to its syllables (per final, kept
// when they hold for nearly all finals), an initial or final piece the
// pixels common to its syllables with one vowel outside that vowel's mask,
// widened by one pixel for the small shifts between syllables. Ink a piece
// holds that its syllables always get from another piece is dropped at the
// end.

namespace orvel::fontgen {
namespace {

constexpr int kInitialPieces = 8 * 20, kVowelPieces = 4 * 22, kFinalPieces = 4 * 28;
constexpr int kVowelBase = kInitialPieces, kFinalBase = kInitialPieces + kVowelPieces;
constexpr int kPieces = kFinalBase + kFinalPieces;

using Mask = std::bitset<256>;

struct Model {
  std::vector<THangulParts> parts;            // per syllable
  std::vector<std::array<int, 3>> pieces;     // per syllable; -1 for no final
  std::vector<std::vector<int>> syllablesOf;  // per piece
  std::vector<Mask> target;                   // per syllable
};

Mask ToMask(const TGlyphBits& g) {
  Mask m;
  for (int p = 0; p < 256; ++p)
    if (g.Ink(p % 16, p / 16)) m.set(size_t(p));
  return m;
}

Model BuildModel(const std::vector<TGlyphBits>& syllables) {
  Model m;
  m.parts.resize(kSyllables);
  m.pieces.resize(kSyllables);
  m.syllablesOf.resize(kPieces);
  m.target.resize(kSyllables);
  for (int s = 0; s < kSyllables; ++s) {
    const THangulParts p = HangulParts(SyllableToJohab(char16_t(0xAC00 + s)));
    m.parts[size_t(s)] = p;
    m.pieces[size_t(s)] = {p.InitialSet * 20 + p.Initial, kVowelBase + p.VowelSet * 22 + p.Vowel,
                           p.Final ? kFinalBase + p.FinalSet * 28 + p.Final : -1};
    for (int q : m.pieces[size_t(s)])
      if (q >= 0) m.syllablesOf[size_t(q)].push_back(s);
    m.target[size_t(s)] = ToMask(syllables[size_t(s)]);
  }
  return m;
}

Mask Dilate(const Mask& m) {
  Mask out = m;
  for (int p = 0; p < 256; ++p) {
    if (!m.test(size_t(p))) continue;
    const int x = p % 16, y = p / 16;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nx = x + dx, ny = y + dy;
      if (nx >= 0 && nx < 16 && ny >= 0 && ny < 16) out.set(size_t(ny * 16 + nx));
    }
  }
  return out;
}

// The pixels inked in every syllable of the list (none for an empty list).
Mask Common(const Model& m, const std::vector<int>& syllables) {
  Mask c;
  if (syllables.empty()) return c;
  c.set();
  for (int s : syllables) c &= m.target[size_t(s)];
  return c;
}

// The syllables of piece q grouped by key(s), and the common pixels of
// each group.
template <typename Key>
std::vector<Mask> CommonByGroup(const Model& m, int q, int groups, Key key) {
  std::vector<std::vector<int>> byGroup(static_cast<size_t>(groups));
  for (int s : m.syllablesOf[size_t(q)]) byGroup[size_t(key(s))].push_back(s);
  std::vector<Mask> out;
  for (const auto& g : byGroup)
    if (!g.empty()) out.push_back(Common(m, g));
  return out;
}

// Where each piece may have ink.
std::vector<Mask> OwnershipMasks(const Model& m) {
  std::vector<Mask> own(kPieces);
  auto finalOf = [&](int s) { return m.parts[size_t(s)].Final; };

  // Vowels: the pixels common to the piece's syllables with one final,
  // kept when they hold for nearly all finals (a few finals move the vowel).
  for (int set = 0; set < 4; ++set) {
    for (int v = 1; v < 22; ++v) {
      const int q = kVowelBase + set * 22 + v;
      const std::vector<Mask> perFinal = CommonByGroup(m, q, 28, finalOf);
      Mask mask;
      for (int p = 0; p < 256; ++p) {
        size_t hold = 0;
        for (const Mask& c : perFinal) hold += c.test(size_t(p));
        if (!perFinal.empty() && hold * 10 >= perFinal.size() * 9) mask.set(size_t(p));
      }
      own[size_t(q)] = mask;
    }
  }
  // The vowel sets used after ㄱ and ㅋ alone (0 and 2) have those
  // consonants' strokes in all their syllables. Drop what belongs to the
  // consonant (common to all its syllables) unless the vowel has it after
  // the other consonants too (sets 1 and 3, give or take a pixel).
  for (int set : {0, 2}) {
    for (int v = 1; v < 22; ++v) {
      const int q = kVowelBase + set * 22 + v;
      Mask consonant;
      for (int s : m.syllablesOf[size_t(q)])
        consonant |= Common(m, m.syllablesOf[size_t(m.pieces[size_t(s)][0])]);
      own[size_t(q)] &= ~consonant | Dilate(own[size_t(kVowelBase + (set + 1) * 22 + v)]);
    }
  }

  // Consonants: for each vowel the pixels common to the piece's syllables
  // with that vowel (the other consonant cancels out) outside that vowel's
  // pixels, widened by one pixel for the small shifts between syllables,
  // but never onto pixels that are the vowel's in every syllable.
  for (int q = 0; q < kPieces; ++q) {
    if (q >= kVowelBase && q < kFinalBase) continue;
    std::vector<std::vector<int>> byVowel(22);
    for (int s : m.syllablesOf[size_t(q)]) byVowel[size_t(m.parts[size_t(s)].Vowel)].push_back(s);
    Mask everyVowel, common;
    everyVowel.set();
    for (const auto& group : byVowel) {
      if (group.empty()) continue;
      Mask anyForm, everyForm;  // a final's syllables use two vowel sets
      everyForm.set();
      for (int s : group) {
        anyForm |= own[size_t(m.pieces[size_t(s)][1])];
        everyForm &= own[size_t(m.pieces[size_t(s)][1])];
      }
      common |= Common(m, group) & ~anyForm;
      everyVowel &= everyForm;
    }
    own[size_t(q)] = Dilate(common) & ~everyVowel;
  }
  return own;
}

struct PixelSolver {
  const Model& m;
  std::vector<uint8_t> want;   // per syllable: ink wanted at this position
  std::vector<float> weight;   // per syllable: cost of being wrong here
  std::vector<int> count;      // per syllable: pieces with ink here
  std::vector<uint8_t> on;     // per piece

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

// How much each syllable counts in the fit; 0: not fitted at all. Initial
// set 7 serves both ㅘ ㅙ ㅚ ㅢ and ㅝ ㅞ ㅟ with a final, which Unifont draws
// with the consonant two rows apart, and the fit follows the larger group,
// except for ㅇ: 원, 월, 웬 and 윈 are among the most frequent syllables, and
// a ring pressed onto the bar of ㅜ reads as ㅁ, while a ring a little high
// above ㅗ (왕, 완) still reads well.
std::vector<float> Preferences(const Model& m) {
  constexpr int kIeung = 12, kWa = 10, kWae = 11, kOe = 12, kUi = 20;
  std::vector<float> preference(kSyllables, 1.0f);
  for (int s = 0; s < kSyllables; ++s) {
    const THangulParts& p = m.parts[size_t(s)];
    const bool wideO = p.Vowel == kWa || p.Vowel == kWae || p.Vowel == kOe || p.Vowel == kUi;
    if (p.Initial == kIeung && p.Final && wideO) preference[size_t(s)] = 0;
  }
  return preference;
}

// Solves the pixel positions one by one, twice over; returns each piece's
// ink.
std::vector<Mask> SolvePixels(const Model& m, const std::vector<Mask>& own,
                              const std::vector<float>& preference) {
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
        solver.weight[size_t(s)] = preference[size_t(s)] / float(1 + elsewhere);
        solver.count[size_t(s)] = 0;
      }
      std::vector<int> free;
      for (int q = 0; q < kPieces; ++q) {
        solver.on[size_t(q)] = 0;
        const auto& syl = m.syllablesOf[size_t(q)];
        if (syl.empty() || !own[size_t(q)].test(size_t(p))) continue;
        const bool all = std::all_of(syl.begin(), syl.end(), [&](int s) {
          return solver.want[size_t(s)] != 0 || preference[size_t(s)] == 0;
        });
        const bool none = std::none_of(syl.begin(), syl.end(), [&](int s) {
          return solver.want[size_t(s)] != 0 && preference[size_t(s)] > 0;
        });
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
void DropRedundantInk(const Model& m, const std::vector<float>& preference, std::vector<Mask>& ink) {
  for (bool vowels : {false, true}) {
    for (int q = 0; q < kPieces; ++q) {
      if ((q >= kVowelBase && q < kFinalBase) != vowels) continue;
      for (int p = 0; p < 256; ++p) {
        if (!ink[size_t(q)].test(size_t(p))) continue;
        const auto& syl = m.syllablesOf[size_t(q)];
        const bool redundant = std::all_of(syl.begin(), syl.end(), [&](int s) {
          if (preference[size_t(s)] == 0) return true;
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

THangulPieces FitHangulPieces(const std::vector<TGlyphBits>& syllables) {
  const Model m = BuildModel(syllables);
  const std::vector<float> preference = Preferences(m);
  std::vector<Mask> ink = SolvePixels(m, OwnershipMasks(m), preference);
  DropRedundantInk(m, preference, ink);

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
