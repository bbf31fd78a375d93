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

// The matches that begin before end in lines first .. end.Y. The plain
// pattern scans the lines as stored, many at a time; the Hangul one reads
// each line it can match in widened into scratch.
int64_t CountBefore(const TOVStringList& lines, const TTextMatcher& matcher, int32_t first, TPoint end,
                    std::u16string& scratch) {
  if (const TSearchPattern* plain = matcher.Plain()) return CountInLines(lines, *plain, first, end);
  int64_t n = 0;
  const int32_t last = std::min(end.X > 0 ? end.Y : end.Y - 1, lines.GetCount() - 1);
  for (int32_t y = first; y <= last; ++y)
    if (matcher.MayMatchBytes() || lines.GetText(y).Wide)
      n += CountInLine(lines.GetView(y, scratch), matcher, y == end.Y ? end.X : INT32_MAX);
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
    const int64_t inBlock = CountBefore(lines, matcher, first, {0, first + kMatchCountBlock}, scratch);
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
  return before + CountBefore(lines, matcher, int32_t(block) * kMatchCountBlock, hit, scratch) + 1;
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
