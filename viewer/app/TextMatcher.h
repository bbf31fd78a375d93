#pragma once
// The matcher behind Find, the marks on screen and the count of matches.
// Most searches take the plain pattern of Search.h, whose scan runs at
// memory speed; the Hangul pattern (HangulMatch.h) is taken only when the
// search needs it: initial-consonant mode with a consonant in the text, a
// text that holds conjoining jamo, or a text with Hangul syllables over a
// document that holds conjoining jamo (a decomposed syllable can meet it).
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "viewer/app/HangulMatch.h"
#include "viewer/app/Search.h"

namespace orvel {

// Where a match begins and how many units of its line it covers: a run of
// jamo makes a match longer than its text.
struct TTextHit {
  TPoint At = kNoPoint;
  int32_t Length = 0;
};

// Whether the search of text needs the Hangul pattern. holdsJamo tells
// whether the document holds conjoining jamo; it is asked only when the
// answer matters, since a large document takes a scan to answer.
bool NeedsHangulMatch(std::u16string_view text, bool initialConsonants, const std::function<bool()>& holdsJamo);

class TTextMatcher {
 public:
  TTextMatcher(std::u16string_view text, const TFindOptions& options, const std::function<bool()>& holdsJamo);

  bool UsesHangul() const { return FHangul.has_value(); }
  // The plain pattern, or null when the Hangul one is used.
  const TSearchPattern* Plain() const { return FPlain ? &*FPlain : nullptr; }
  // Whether a line stored one byte a unit (LineText.h) can hold a match.
  bool MayMatchBytes() const { return FMatchesBytes; }
  // The first match at p >= from in one line, or -1; length receives its
  // length.
  int32_t FindForward(std::u16string_view line, int32_t from, int32_t& length) const;
  // The nearest match in the lines, as FindInLines (Search.h) looks for it.
  TTextHit Find(const TOVStringList& lines, bool backward, TPoint start, int32_t endLine) const;

 private:
  std::optional<TSearchPattern> FPlain;
  std::optional<THangulPattern> FHangul;
  bool FMatchesBytes;
};

}  // namespace orvel
