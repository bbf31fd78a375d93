#pragma once
// The search for Korean readers. A text is matched against what the lines
// spell, a run of conjoining jamo counting as its syllable (HangulJamo.h),
// so that 한 finds ᄒ ᅡ ᆫ and the reverse. In initial-consonant mode each
// compatibility consonant of the text (ㄱ .. ㅎ) stands for any syllable
// that begins with it: "ㅎㄱ" finds 한국 and 학교. Letter case and whole
// words follow the plain search's rules (Search.h). A match begins and ends
// on whole runs; its length counts the line's units.
#include <cstdint>
#include <string_view>
#include <vector>

namespace orvel {

// The initial consonant (0 .. 18, jamo order) for which a compatibility
// consonant (ㄱ ㄲ ㄴ ... ㅎ) stands, or -1 for anything else (the clusters
// ㄳ ㄵ ... that only end syllables, vowels, other characters).
int32_t InitialOfConsonant(char16_t c);

// Whether a text holds a consonant that initial-consonant mode widens.
bool HoldsInitialConsonant(std::u16string_view text);

class THangulPattern {
 public:
  THangulPattern(std::u16string_view text, bool matchCase, bool wholeWords, bool initialConsonants);

  bool Empty() const { return FElements.empty(); }
  // The length (in units) of the match that begins at p, or 0 when none
  // does; a unit inside a run of jamo begins none.
  int32_t MatchAt(std::u16string_view line, int32_t p) const;
  // The first match at p >= from (the last at p <= from), or -1; length
  // receives its length.
  int32_t FindForward(std::u16string_view line, int32_t from, int32_t& length) const;
  int32_t FindBackward(std::u16string_view line, int32_t from, int32_t& length) const;

 private:
  // One syllable or character of the text: Unit itself (folded when the
  // case is ignored), or with Initial >= 0 also any syllable beginning
  // with that consonant.
  struct TElement {
    char16_t Unit;
    int8_t Initial;
  };
  bool Matches(const TElement& e, char16_t spelled, int32_t runLength) const;
  // Whether a unit can begin a match: a few comparisons that spare most
  // positions the full MatchAt.
  bool MayBegin(char16_t c) const;

  std::vector<TElement> FElements;
  bool FMatchCase;
  bool FWholeWords;
  const char16_t* FFold;
};

}  // namespace orvel
