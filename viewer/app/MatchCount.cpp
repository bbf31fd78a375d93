#include "viewer/app/MatchCount.h"

#include <algorithm>

#include "viewer/document/Ovstrings.h"

namespace orvel {
namespace {

// The matches of line that begin before end. The plain pattern reads the
// line as stored; the Hangul one reads it widened into scratch.
int64_t CountInLine(const TLineText& line, const TTextMatcher& matcher, std::u16string& scratch,
                    int32_t end = INT32_MAX) {
  int64_t n = 0;
  if (const TSearchPattern* plain = matcher.Plain()) {
    const int32_t step = std::max(plain->Length(), 1);
    for (int32_t p = plain->FindForward(line, 0); p >= 0 && p < end; p = plain->FindForward(line, p + step)) ++n;
    return n;
  }
  const std::u16string_view view = line.Widen(scratch);
  int32_t length = 0;
  for (int32_t p = matcher.FindForward(view, 0, length); p >= 0 && p < end;
       p = matcher.FindForward(view, p + std::max(length, 1), length))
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
      inBlock += CountInLine(lines.GetText(y), matcher, scratch);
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
    before += CountInLine(lines.GetText(y), matcher, scratch);
  return before + CountInLine(lines.GetText(hit.Y), matcher, scratch, hit.X) + 1;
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
