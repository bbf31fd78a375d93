#pragma once
// Hangul syllables and the conjoining jamo (U+1100 .. U+11FF) they are made
// of. Files written on some systems keep 한 as the three jamo ᄒ ᅡ ᆫ; such a
// run of a modern initial consonant, a vowel and an optional final (or a
// syllable without a final followed by a final jamo) spells one syllable.
// The viewer draws and measures the run as that syllable, at the run's
// first unit, and the search matches it as the syllable. The text itself is
// never changed: copying and export keep the jamo the file holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orvel {

class TOVStringList;

namespace hangul {

inline constexpr char16_t kSyllableBase = 0xAC00;
inline constexpr char16_t kInitialBase = 0x1100;
inline constexpr char16_t kVowelBase = 0x1161;
inline constexpr char16_t kFinalBase = 0x11A7;  // final index 0 is "no final"
inline constexpr int32_t kInitialCount = 19, kVowelCount = 21, kFinalCount = 28;
inline constexpr int32_t kSyllableCount = kInitialCount * kVowelCount * kFinalCount;

constexpr bool IsSyllable(char16_t c) { return c >= kSyllableBase && c < kSyllableBase + kSyllableCount; }
constexpr bool IsConjoiningJamo(char16_t c) { return c >= 0x1100 && c <= 0x11FF; }
constexpr bool IsInitialJamo(char16_t c) { return c >= kInitialBase && c < kInitialBase + kInitialCount; }
constexpr bool IsVowelJamo(char16_t c) { return c >= kVowelBase && c < kVowelBase + kVowelCount; }
constexpr bool IsFinalJamo(char16_t c) { return c > kFinalBase && c < kFinalBase + kFinalCount; }
// A syllable without a final consonant, which a final jamo may complete.
constexpr bool IsOpenSyllable(char16_t c) { return IsSyllable(c) && (c - kSyllableBase) % kFinalCount == 0; }
// The initial consonant of a syllable, 0 .. 18 in jamo order (ㄱ ㄲ ㄴ ... ㅎ).
constexpr int32_t InitialOf(char16_t syllable) { return (syllable - kSyllableBase) / (kVowelCount * kFinalCount); }

// What the units from p spell: a syllable and the run of 2 or 3 units that
// spell it, or the unit itself with Length 1.
struct TSpelled {
  char16_t Char;
  int32_t Length;
};

constexpr TSpelled SpelledAt(std::u16string_view s, size_t p) {
  const char16_t c = s[p];
  if (IsInitialJamo(c) && p + 1 < s.size() && IsVowelJamo(s[p + 1])) {
    const int32_t lv = (c - kInitialBase) * kVowelCount + (s[p + 1] - kVowelBase);
    const auto open = char16_t(kSyllableBase + lv * kFinalCount);
    if (p + 2 < s.size() && IsFinalJamo(s[p + 2])) return {char16_t(open + (s[p + 2] - kFinalBase)), 3};
    return {open, 2};
  }
  if (IsOpenSyllable(c) && p + 1 < s.size() && IsFinalJamo(s[p + 1]))
    return {char16_t(c + (s[p + 1] - kFinalBase)), 2};
  return {c, 1};
}

// Whether unit p belongs to a run that began before it (SpelledAt of an
// earlier unit covers it).
constexpr bool JoinsPrevious(std::u16string_view s, size_t p) {
  const char16_t c = s[p];
  if (p == 0) return false;
  const char16_t before = s[p - 1];
  if (IsVowelJamo(c)) return IsInitialJamo(before);
  if (!IsFinalJamo(c)) return false;
  if (IsVowelJamo(before)) return p >= 2 && IsInitialJamo(s[p - 2]);
  return IsOpenSyllable(before);
}

// The character drawn in place of unit p: the syllable at the first unit of
// a run, 0 for the run's other units (drawn inside that syllable, so they
// take no width), and the unit itself everywhere else. Cheap for the units
// below the jamo block, which most text is made of.
constexpr char16_t ShownChar(std::u16string_view s, size_t p) {
  const char16_t c = s[p];
  if (c < 0x1100) return c;
  if (IsConjoiningJamo(c)) return JoinsPrevious(s, p) ? char16_t(0) : SpelledAt(s, p).Char;
  if (p + 1 < s.size() && IsFinalJamo(s[p + 1])) return SpelledAt(s, p).Char;
  return c;
}

// The character whose width unit p takes where widths are added up (layout,
// hit testing): as ShownChar, but a syllable followed by a final jamo keeps
// its own width, which is its completed syllable's (every syllable is as
// wide as any other in the bitmap fonts, and in the fonts Korean text is
// set in). One comparison for any unit outside the jamo block.
char16_t MeasuredJamo(std::u16string_view s, size_t p);  // out of the loops' way
inline char16_t MeasuredChar(std::u16string_view s, size_t p) {
  const char16_t c = s[p];
  if (!IsConjoiningJamo(c)) [[likely]]
    return c;
  return MeasuredJamo(s, p);
}

// Whether some line holds a conjoining jamo.
bool HoldsConjoiningJamo(std::u16string_view s);
bool HoldsConjoiningJamo(const TOVStringList& lines);

}  // namespace hangul
}  // namespace orvel
