#include "viewer/app/Search.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/Compare.h"
#include "platform/PlatformUI.h"
#include "platform/StringTable.h"
#include "viewer/app/TextMatcher.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/textview/HangulJamo.h"

namespace orvel {

bool IsWordDelimiter(char16_t c) {
  static constexpr std::u16string_view kDelimiters = u"~!@%^&*()-+=|/{}[]:;\"'<> ,\t.?";
  return c < 0x80 && kDelimiters.find(c) != std::u16string_view::npos;
}

const char16_t* FoldTable() {
  static const std::unique_ptr<char16_t[]> table = [] {
    auto t = std::make_unique<char16_t[]>(0x10000);
    for (uint32_t c = 0; c < 0x10000; ++c) t[c] = FoldChar(char16_t(c));
    return t;
  }();
  return table.get();
}

TSearchPattern::TSearchPattern(std::u16string_view text, bool matchCase, bool wholeWords)
    : FText(text), FMatchCase(matchCase), FWholeWords(wholeWords), FFold(matchCase ? nullptr : FoldTable()) {
  if (!FMatchCase)
    for (char16_t& c : FText) c = FFold[c];
  if (!FText.empty()) {
    FFirst = VariantsOf(FText.front());
    FLast = VariantsOf(FText.back());
  }
}

TSearchPattern::TVariants TSearchPattern::VariantsOf(char16_t c) const {
  TVariants v;
  if (FMatchCase) {
    v.Units[v.Count++] = c;
    return v;
  }
  // Every unit that folds to c (c is already folded).
  for (uint32_t u = 0; u < 0x10000; ++u) {
    if (FFold[u] != c) continue;
    if (v.Count == kMaxVariants) return TVariants{};
    v.Units[v.Count++] = char16_t(u);
  }
  return v;
}

// Whether s (a position with the whole text inside the line) can begin a
// match: its first and last unit fit.
bool TSearchPattern::Candidate(const char16_t* s) const {
  if (FMatchCase) return s[0] == FText.front() && s[FText.size() - 1] == FText.back();
  return FFold[s[0]] == FText.front() && FFold[s[FText.size() - 1]] == FText.back();
}

bool TSearchPattern::Verify(std::u16string_view line, int32_t p) const {
  const size_t n = FText.size();
  const char16_t* s = line.data() + p;
  if (FMatchCase) {
    if (std::memcmp(s, FText.data(), n * sizeof(char16_t)) != 0) return false;
  } else {
    for (size_t i = 0; i < n; ++i)
      if (FFold[s[i]] != FText[i]) return false;
  }
  if (!FWholeWords) return true;
  if (p > 0 && !IsWordDelimiter(line[p - 1])) return false;
  const size_t end = size_t(p) + n;
  return end == line.size() || IsWordDelimiter(line[end]);
}

bool TSearchPattern::MatchAt(std::u16string_view line, int32_t p) const {
  if (FText.empty() || p < 0 || size_t(p) + FText.size() > line.size()) return false;
  return Verify(line, p);
}

#if defined(__SSE2__)
// The first and last unit of the search text in all their case variants,
// broadcast once per scan, compared against eight positions at a time.
struct TSearchPattern::TBlockScan {
  explicit TBlockScan(const TSearchPattern& p) : FirstCount(p.FFirst.Count), LastCount(p.FLast.Count) {
    for (int i = 0; i < FirstCount; ++i) First[i] = _mm_set1_epi16(short(p.FFirst.Units[size_t(i)]));
    for (int i = 0; i < LastCount; ++i) Last[i] = _mm_set1_epi16(short(p.FLast.Units[size_t(i)]));
  }
  // Bit 2k set where position k of the eight from s may begin a match of
  // n units.
  unsigned Candidates(const char16_t* s, int32_t n) const {
    return EqualMask(s, First, FirstCount) & EqualMask(s + n - 1, Last, LastCount);
  }
  static unsigned EqualMask(const char16_t* s, const __m128i* units, int count) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    __m128i eq = _mm_cmpeq_epi16(block, units[0]);
    for (int i = 1; i < count; ++i) eq = _mm_or_si128(eq, _mm_cmpeq_epi16(block, units[i]));
    return unsigned(_mm_movemask_epi8(eq)) & 0x5555u;
  }
  __m128i First[kMaxVariants], Last[kMaxVariants];
  int FirstCount, LastCount;
};
#endif

int32_t TSearchPattern::FindForward(std::u16string_view line, int32_t from) const {
  const int32_t n = Length();
  const int32_t last = int32_t(line.size()) - n;  // the last position a match can begin at
  if (n == 0) return -1;
  int32_t p = std::max(from, 0);
  const char16_t* s = line.data();
#if defined(__SSE2__)
  if (FFirst.Count > 0 && FLast.Count > 0) {
    const TBlockScan scan(*this);
    for (; p + 7 <= last; p += 8) {
      for (unsigned mask = scan.Candidates(s + p, n); mask; mask &= mask - 1) {
        const int32_t at = p + std::countr_zero(mask) / 2;
        if (Verify(line, at)) return at;
      }
    }
  }
#endif
  for (; p <= last; ++p)
    if (Candidate(s + p) && Verify(line, p)) return p;
  return -1;
}

int32_t TSearchPattern::FindBackward(std::u16string_view line, int32_t from) const {
  const int32_t n = Length();
  if (n == 0) return -1;
  int32_t p = std::min(from, int32_t(line.size()) - n);
  const char16_t* s = line.data();
#if defined(__SSE2__)
  if (FFirst.Count > 0 && FLast.Count > 0) {
    const TBlockScan scan(*this);
    for (; p >= 7; p -= 8) {
      const int32_t base = p - 7;
      for (unsigned mask = scan.Candidates(s + base, n); mask;) {
        const int top = 31 - std::countl_zero(mask);
        const int32_t at = base + top / 2;
        if (Verify(line, at)) return at;
        mask &= ~(1u << top);
      }
    }
  }
#endif
  for (; p >= 0; --p)
    if (Candidate(s + p) && Verify(line, p)) return p;
  return -1;
}

TPoint FindInLines(const TOVStringList& lines, const TSearchPattern& pattern, bool backward, TPoint start,
                   int32_t endLine) {
  const int32_t count = lines.GetCount();
  if (pattern.Length() == 0 || count == 0) return kNoPoint;
  if (backward) {
    int32_t x = start.X;
    int32_t y = start.Y;
    if (y >= count) {  // a position left from a longer document: from its end
      y = count - 1;
      x = lines.GetLength(y);
    }
    for (; y >= std::max(endLine, 0); --y) {
      const std::u16string_view line = lines.GetView(y);
      const int32_t p = pattern.FindBackward(line, y == start.Y ? x : int32_t(line.size()));
      if (p >= 0) return {p, y};
    }
  } else {
    for (int32_t y = std::max(start.Y, 0); y <= std::min(endLine, count - 1); ++y) {
      const int32_t p = pattern.FindForward(lines.GetView(y), y == start.Y ? start.X : 0);
      if (p >= 0) return {p, y};
    }
  }
  return kNoPoint;
}

namespace {

// The (character, line) position at which display row r begins.
TPoint RowBegin(const ISearchView& view, int32_t row) {
  if (!view.GetWordWrap()) return {0, row};
  return view.WrapedToOrigin({0, row});
}

// The display row that shows position p (its line's index without wrapping).
int32_t RowOf(const ISearchView& view, TPoint p) {
  return view.GetWordWrap() ? view.OriginToWraped(p).Y : p.Y;
}

}  // namespace

bool ISearchView::HoldsConjoiningJamo() const { return hangul::HoldsConjoiningJamo(GetLines()); }

TSearchRange SearchStart(const ISearchView& view, const TFindOptions& options, int32_t x, int32_t y) {
  const TOVStringList& lines = view.GetLines();
  const int32_t last = lines.GetCount() - 1;
  const TPoint documentEnd{last >= 0 ? lines.GetLength(last) - 1 : -1, last};
  const bool fromView = x == -1 || y == -1;
  if (options.Backward) {
    if (options.EntireScope) return {documentEnd, 0};
    if (!fromView) return {{x - 1, y}, 0};
    const int32_t r = view.GetTopIndex() + view.GetPageRows() - 1;
    if (r >= view.GetRowCount()) return {documentEnd, 0};
    return {RowBegin(view, r), 0};
  }
  if (options.EntireScope) return {{0, 0}, last};
  if (!fromView) return {{x + 1, y}, last};
  return {RowBegin(view, std::max(view.GetTopIndex(), 0)), last};
}

bool SearchText(ISearchView& view, std::u16string_view text, const TFindOptions& options, int32_t x,
                int32_t y, TPoint& lastHit) {
  if (view.GetRowCount() == 0 || text.empty()) return false;
  const TSearchRange range = SearchStart(view, options, x, y);
  TTextHit found;
  {
    BusyCursor busy;
    const TTextMatcher matcher(text, options, [&view] { return view.HoldsConjoiningJamo(); });
    found = matcher.Find(view.GetLines(), options.Backward, range.Start, range.EndLine);
  }
  const TPoint hit = found.At;
  if (hit == kNoPoint) {
    PlatformUI().ShowMessage(LoadStr(13), LoadStr(14), MsgIcon::Information);
    lastHit = kNoPoint;
    return false;
  }
  const TPoint first = hit;
  const TPoint lastChar{hit.X + found.Length - 1, hit.Y};
  // The hit's line goes to the top (forward) or to the second-to-last row
  // (backward). A wrapped line taller than the page would leave a hit on
  // one of its later rows out of sight, so the hit's own row decides then.
  const int32_t lineRow = RowOf(view, {0, hit.Y});
  const int32_t hitRow = RowOf(view, hit);
  int32_t top;
  if (options.Backward) top = hitRow - view.GetPageRows() + 2;
  else top = hitRow - lineRow > view.GetPageRows() - 2 ? hitRow : lineRow;
  view.ShowHit(first, lastChar, top);
  lastHit = options.Backward ? first : lastChar;
  return true;
}

TPoint FindNextStart(const ISearchView& view, TPoint lastHit) {
  if (view.GetSelStart() != lastHit && view.GetSelEnd() != lastHit) return lastHit;
  const int32_t row = RowOf(view, lastHit);
  const int32_t top = view.GetTopIndex();
  if (row < top || row > top + view.GetPageRows()) return kNoPoint;
  return lastHit;
}

void AddToFindHistory(std::vector<std::u16string>& history, std::u16string_view text) {
  for (const std::u16string& known : history)
    if (EqualsIgnoreCase(known, text)) return;
  if (history.size() >= kFindHistoryMax) history.pop_back();
  history.insert(history.begin(), std::u16string(text));
}

}  // namespace orvel
