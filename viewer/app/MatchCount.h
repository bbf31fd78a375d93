#pragma once
// Counting the matches of a search over a whole document, and numbering
// them, as Find Next meets them from the document's start: in each line
// the first match, then the next one after its end. The count runs away
// from the window (it reads the lines and nothing else), keeps its figures
// per block of lines, and gives up between blocks when told to.
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "viewer/app/TextMatcher.h"

namespace orvel {

inline constexpr int32_t kMatchCountBlock = 4096;  // lines per counted block

struct TMatchCount {
  std::vector<int64_t> Blocks;  // matches in lines kMatchCountBlock * i ..
  int64_t Total = 0;
};

// Counts every match; false (count incomplete) when cancel became true.
bool CountMatches(const TOVStringList& lines, const TTextMatcher& matcher, const std::atomic<bool>& cancel,
                  TMatchCount& count);

// The number, from 1, of the match at hit: one more than the counted
// matches that begin before it.
int64_t MatchNumber(const TOVStringList& lines, const TTextMatcher& matcher, const TMatchCount& count, TPoint hit);

// The matches of one line, as counted.
std::vector<TTextSpan> LineMatches(std::u16string_view line, const TTextMatcher& matcher);

}  // namespace orvel
