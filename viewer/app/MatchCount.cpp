#include "viewer/app/MatchCount.h"

#include <algorithm>

#include "viewer/document/Ovstrings.h"

namespace orvel {
namespace {

// The matches of line that begin before end.
int64_t CountInLine(std::u16string_view line, const TTextMatcher& matcher, int32_t end = INT32_MAX) {
  int64_t n = 0;
  int32_t length = 0;
  for (int32_t p = matcher.FindForward(line, 0, length); p >= 0 && p < end;
       p = matcher.FindForward(line, p + std::max(length, 1), length))
    ++n;
  return n;
}

}  // namespace

bool CountMatches(const TOVStringList& lines, const TTextMatcher& matcher, const std::atomic<bool>& cancel,
                  TMatchCount& count) {
  count = {};
  const int32_t n = lines.GetCount();
  std::u16string scratch;  // this runs beside the window's thread: nothing in the list may change
  for (int32_t first = 0; first < n; first += kMatchCountBlock) {
    if (cancel.load(std::memory_order_relaxed)) return false;
    int64_t inBlock = 0;
    for (int32_t y = first; y < std::min(n, first + kMatchCountBlock); ++y)
      inBlock += CountInLine(lines.GetView(y, scratch), matcher);
    count.Blocks.push_back(inBlock);
    count.Total += inBlock;
  }
  return true;
}

int64_t MatchNumber(const TOVStringList& lines, const TTextMatcher& matcher, const TMatchCount& count, TPoint hit) {
  if (hit.Y < 0 || hit.Y >= lines.GetCount()) return 0;
  const size_t block = size_t(hit.Y / kMatchCountBlock);
  int64_t before = 0;
  for (size_t i = 0; i < std::min(block, count.Blocks.size()); ++i) before += count.Blocks[i];
  std::u16string scratch;
  for (int32_t y = int32_t(block) * kMatchCountBlock; y < hit.Y; ++y)
    before += CountInLine(lines.GetView(y, scratch), matcher);
  return before + CountInLine(lines.GetView(hit.Y, scratch), matcher, hit.X) + 1;
}

std::vector<TTextSpan> LineMatches(std::u16string_view line, const TTextMatcher& matcher) {
  std::vector<TTextSpan> spans;
  int32_t length = 0;
  for (int32_t p = matcher.FindForward(line, 0, length); p >= 0;
       p = matcher.FindForward(line, p + std::max(length, 1), length))
    spans.push_back({p, length});
  return spans;
}

}  // namespace orvel
