#include "viewer/app/TextMatcher.h"

#include <algorithm>

#include "viewer/document/Ovstrings.h"
#include "viewer/textview/HangulJamo.h"

namespace orvel {

bool NeedsHangulMatch(std::u16string_view text, bool initialConsonants, const std::function<bool()>& holdsJamo) {
  if (initialConsonants && HoldsInitialConsonant(text)) return true;
  if (hangul::HoldsConjoiningJamo(text)) return true;
  const bool syllables = std::any_of(text.begin(), text.end(), hangul::IsSyllable);
  return syllables && holdsJamo && holdsJamo();
}

TTextMatcher::TTextMatcher(std::u16string_view text, const TFindOptions& options,
                           const std::function<bool()>& holdsJamo)
    : FMatchesBytes(orvel::MayMatchBytes(text, options.MatchCase)) {
  if (NeedsHangulMatch(text, options.InitialConsonants, holdsJamo))
    FHangul.emplace(text, options.MatchCase, options.WholeWords, options.InitialConsonants);
  else FPlain.emplace(text, options.MatchCase, options.WholeWords);
}

int32_t TTextMatcher::FindForward(std::u16string_view line, int32_t from, int32_t& length) const {
  if (FHangul) return FHangul->FindForward(line, from, length);
  length = FPlain->Length();
  return FPlain->FindForward(line, from);
}

TTextHit TTextMatcher::Find(const TOVStringList& lines, bool backward, TPoint start, int32_t endLine) const {
  if (FPlain) {
    const TPoint at = FindInLines(lines, *FPlain, backward, start, endLine);
    return {at, at == kNoPoint ? 0 : FPlain->Length()};
  }
  // The same walk as FindInLines, line by line. A text with a unit that no
  // byte line holds (every Hangul text has one: what makes a syllable or
  // stands for one lies above 0x100) passes byte lines unread.
  const int32_t count = lines.GetCount();
  if (FHangul->Empty() || count == 0) return {};
  int32_t length = 0;
  std::u16string scratch;
  if (backward) {
    const TPoint from = BackwardStart(lines, start);
    for (int32_t y = from.Y; y >= std::max(endLine, 0); --y) {
      if (!FMatchesBytes && !lines.GetText(y).Wide) continue;
      const std::u16string_view line = lines.GetView(y, scratch);
      const int32_t p = FHangul->FindBackward(line, y == from.Y ? from.X : int32_t(line.size()), length);
      if (p >= 0) return {{p, y}, length};
    }
  } else {
    for (int32_t y = std::max(start.Y, 0); y <= std::min(endLine, count - 1); ++y) {
      if (!FMatchesBytes && !lines.GetText(y).Wide) continue;
      const int32_t p = FHangul->FindForward(lines.GetView(y, scratch), y == start.Y ? start.X : 0, length);
      if (p >= 0) return {{p, y}, length};
    }
  }
  return {};
}

}  // namespace orvel
