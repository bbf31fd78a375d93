#include "tools/fontgen/HangulModel.h"

#include <algorithm>

#include "viewer/bitmapfont/Codeconv.h"

// Each piece may only have ink inside its ownership mask (where its own
// strokes lie), so that a piece never carries a stroke of another jamo:
// a vowel piece holds the pixels common to its syllables (per final, kept
// when they hold for nearly all finals, and its form with the final most
// of its weight comes with), an initial or final piece the pixels common to
// its syllables with one vowel outside that vowel's mask, widened by one
// pixel for the small shifts between syllables.

namespace orvel::fontgen {
namespace {

Mask ToMask(const TGlyphBits& g) {
  Mask m;
  for (int p = 0; p < 256; ++p)
    if (g.Ink(p % 16, p / 16)) m.set(size_t(p));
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

// The vowel as drawn with the final that carries the greater part of vowel
// piece q's weight, as far as it lies within two pixels of the vowel's sure
// pixels (which keeps the final's strokes out); none when no final does.
// Unifont moves a vowel for a few finals (ㅜ ㅠ ㅝ before ㄴ sit a row
// lower), and when such a final is the common one its form is the one a
// reader sees.
Mask HeaviestFinalForm(const Model& m, const std::vector<float>& weights, int q, const Mask& sure) {
  std::vector<std::vector<int>> byFinal(28);
  std::vector<double> finalWeight(28);
  double total = 0;
  for (int s : m.syllablesOf[size_t(q)]) {
    const int f = m.parts[size_t(s)].Final;
    byFinal[size_t(f)].push_back(s);
    finalWeight[size_t(f)] += weights[size_t(s)];
    total += weights[size_t(s)];
  }
  const size_t f = size_t(std::max_element(finalWeight.begin(), finalWeight.end()) - finalWeight.begin());
  if (f == 0 || finalWeight[f] * 2 <= total) return Mask();
  return Common(m, byFinal[f]) & Dilate(Dilate(sure));
}

}  // namespace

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

std::vector<Mask> OwnershipMasks(const Model& m, const std::vector<float>& weights) {
  std::vector<Mask> own(kPieces);
  // Per vowel piece: the pixels that are the vowel's whatever the final.
  std::vector<Mask> sure(kPieces);
  auto finalOf = [&](int s) { return m.parts[size_t(s)].Final; };

  // Vowels: the pixels common to the piece's syllables with one final,
  // kept when they hold for nearly all finals (a few finals move the
  // vowel), and the vowel's form with its heaviest final.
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
      sure[size_t(q)] = mask;
      own[size_t(q)] = mask | HeaviestFinalForm(m, weights, q, mask);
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
      for (int s : m.syllablesOf[size_t(q)]) consonant |= Common(m, m.syllablesOf[size_t(m.pieces[size_t(s)][0])]);
      const Mask keep = ~consonant | Dilate(own[size_t(kVowelBase + (set + 1) * 22 + v)]);
      own[size_t(q)] &= keep;
      sure[size_t(q)] &= keep;
    }
  }

  // Consonants: for each vowel the pixels common to the piece's syllables
  // with that vowel (the other consonant cancels out) outside that vowel's
  // pixels, widened by one pixel for the small shifts between syllables,
  // but never onto pixels that are the vowel's in every syllable. A final
  // also keeps off the sure pixels of all its vowels: Unifont draws ㅜ
  // before ㄴ a row lower, where ㅡ and ㅗ always have their bar, and a ㄴ
  // that took that bar would draw it a second time under the bar of ㅜ,
  // turning 문 into something like 믄.
  for (int q = 0; q < kPieces; ++q) {
    if (q >= kVowelBase && q < kFinalBase) continue;
    std::vector<std::vector<int>> byVowel(22);
    for (int s : m.syllablesOf[size_t(q)]) byVowel[size_t(m.parts[size_t(s)].Vowel)].push_back(s);
    Mask everyVowel, sureVowel, common;
    everyVowel.set();
    for (const auto& group : byVowel) {
      if (group.empty()) continue;
      Mask anyForm, everyForm;  // a final's syllables use two vowel sets
      everyForm.set();
      for (int s : group) {
        const int vowel = m.pieces[size_t(s)][1];
        anyForm |= own[size_t(vowel)];
        everyForm &= own[size_t(vowel)];
        sureVowel |= sure[size_t(vowel)];
      }
      common |= Common(m, group) & ~anyForm;
      everyVowel &= everyForm;
    }
    if (q >= kFinalBase) common &= ~sureVowel;
    own[size_t(q)] = Dilate(common) & ~everyVowel;
  }
  return own;
}

}  // namespace orvel::fontgen
