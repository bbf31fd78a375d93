#include "viewer/app/HangulMatch.h"

#include <algorithm>

#include "viewer/app/Search.h"
#include "viewer/textview/HangulJamo.h"

namespace orvel {

int32_t InitialOfConsonant(char16_t c) {
  // U+3131 .. U+314E, with -1 for the clusters that begin no syllable.
  static constexpr int8_t kInitials[] = {0,  1, -1, 2, -1, -1, 3,  4,  5,  -1, -1, -1, -1, -1, -1,
                                         -1, 6, 7,  8, -1, 9,  10, 11, 12, 13, 14, 15, 16, 17, 18};
  const unsigned i = unsigned(c) - 0x3131u;
  return i < std::size(kInitials) ? kInitials[i] : -1;
}

bool HoldsInitialConsonant(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return InitialOfConsonant(c) >= 0; });
}

THangulPattern::THangulPattern(std::u16string_view text, bool matchCase, bool wholeWords, bool initialConsonants)
    : FMatchCase(matchCase), FWholeWords(wholeWords), FFold(matchCase ? nullptr : FoldTable()) {
  for (size_t p = 0; p < text.size();) {
    const hangul::TSpelled s = hangul::SpelledAt(text, p);
    const int32_t initial = initialConsonants ? InitialOfConsonant(s.Char) : -1;
    FElements.push_back({FMatchCase ? s.Char : FFold[s.Char], int8_t(initial)});
    p += size_t(s.Length);
  }
}

bool THangulPattern::Matches(const TElement& e, char16_t spelled, int32_t runLength) const {
  if ((FMatchCase ? spelled : FFold[spelled]) == e.Unit) return true;
  if (e.Initial < 0) return false;
  if (hangul::IsSyllable(spelled)) return hangul::InitialOf(spelled) == e.Initial;
  // A lone initial jamo is that consonant too.
  return runLength == 1 && spelled == hangul::kInitialBase + e.Initial;
}

bool THangulPattern::MayBegin(char16_t c) const {
  const TElement& e = FElements.front();
  // A run of jamo may spell anything.
  if (hangul::IsInitialJamo(c) || (FMatchCase ? c : FFold[c]) == e.Unit) return true;
  constexpr int32_t kPerInitial = hangul::kVowelCount * hangul::kFinalCount;
  if (e.Initial >= 0) return unsigned(c - hangul::kSyllableBase - e.Initial * kPerInitial) < unsigned(kPerInitial);
  // A syllable without its final, which a final jamo completes.
  return hangul::IsSyllable(e.Unit) && c == e.Unit - (e.Unit - hangul::kSyllableBase) % hangul::kFinalCount;
}

int32_t THangulPattern::MatchAt(std::u16string_view line, int32_t p) const {
  const size_t n = line.size();
  if (FElements.empty() || p < 0 || size_t(p) >= n || hangul::JoinsPrevious(line, size_t(p))) return 0;
  if (FWholeWords && p > 0 && !IsWordDelimiter(line[size_t(p) - 1])) return 0;
  size_t q = size_t(p);
  for (const TElement& e : FElements) {
    if (q >= n) return 0;
    const hangul::TSpelled s = hangul::SpelledAt(line, q);
    if (!Matches(e, s.Char, s.Length)) return 0;
    q += size_t(s.Length);
  }
  if (FWholeWords && q < n && !IsWordDelimiter(line[q])) return 0;
  return int32_t(q) - p;
}

int32_t THangulPattern::FindForward(std::u16string_view line, int32_t from, int32_t& length) const {
  if (FElements.empty()) return -1;
  for (int32_t p = std::max(from, 0); p < int32_t(line.size()); ++p)
    if (MayBegin(line[size_t(p)]) && (length = MatchAt(line, p)) > 0) return p;
  return -1;
}

int32_t THangulPattern::FindBackward(std::u16string_view line, int32_t from, int32_t& length) const {
  if (FElements.empty()) return -1;
  for (int32_t p = std::min(from, int32_t(line.size()) - 1); p >= 0; --p)
    if (MayBegin(line[size_t(p)]) && (length = MatchAt(line, p)) > 0) return p;
  return -1;
}

}  // namespace orvel
