#include "viewer/app/Search.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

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
  // The probes are chosen among the first positions: a long text has rare
  // units enough there, and each folded unit costs a pass over all units.
  const int32_t n = int32_t(std::min<size_t>(FText.size(), 64));
  char16_t variants[64][4] = {};
  int32_t counts[64] = {};
  for (int32_t i = 0; i < n; ++i) {
    const char16_t c = FText[size_t(i)];
    int32_t same = 0;
    while (same < i && FText[size_t(same)] != c) ++same;
    if (same < i) {
      std::copy(variants[same], variants[same] + 4, variants[i]);
      counts[i] = counts[same];
    } else if (FMatchCase) {
      variants[i][0] = c;
      counts[i] = 1;
    } else {
      // Every unit that folds to c (c is already folded); more than four
      // and the position is no probe.
      for (uint32_t u = 0; u < 0x10000 && counts[i] >= 0; ++u) {
        if (FFold[u] != c) continue;
        if (counts[i] == 4) counts[i] = -1;
        else variants[i][counts[i]++] = char16_t(u);
      }
      counts[i] = std::max(counts[i], 0);
    }
  }
  FHasKey = n > 0 && scan::ChooseKey(variants, counts, n, FKey);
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

const char16_t* TSearchPattern::NextIn(const char16_t* from, const char16_t* last) const {
  if (!FHasKey) return from <= last ? from : nullptr;
  return scan::NextCandidate(FKey, from, last);
}

const char16_t* TSearchPattern::PrevIn(const char16_t* from, const char16_t* first) const {
  if (!FHasKey) return from >= first ? from : nullptr;
  return scan::PrevCandidate(FKey, from, first);
}

int32_t TSearchPattern::FindForward(std::u16string_view line, int32_t from) const {
  const int32_t n = Length();
  const int32_t last = int32_t(line.size()) - n;  // the last position a match can begin at
  if (n == 0 || last < 0) return -1;
  const char16_t* s = line.data();
  for (const char16_t* c = s + std::max(from, 0); (c = NextIn(c, s + last)); ++c)
    if (Verify(line, int32_t(c - s))) return int32_t(c - s);
  return -1;
}

int32_t TSearchPattern::FindBackward(std::u16string_view line, int32_t from) const {
  const int32_t n = Length();
  const int32_t top = std::min(from, int32_t(line.size()) - n);
  if (n == 0 || top < 0) return -1;
  const char16_t* s = line.data();
  for (const char16_t* c = s + top; (c = PrevIn(c, s)); --c) {
    if (Verify(line, int32_t(c - s))) return int32_t(c - s);
    if (c == s) break;
  }
  return -1;
}

namespace {

// Lines whose texts follow one another in memory (each text, its zero, the
// next text) are scanned as one block, up to this many units: the scan
// then runs without a stop per line, and a block's line slots, just read,
// are still at hand when a candidate is mapped back to its line.
constexpr int64_t kBlockUnits = 1 << 16;

}  // namespace

TPoint FindInLines(const TOVStringList& lines, const TSearchPattern& pattern, bool backward, TPoint start,
                   int32_t endLine) {
  const int32_t count = lines.GetCount();
  const int32_t n = pattern.Length();
  if (n == 0 || count == 0) return kNoPoint;
  if (backward) {
    int32_t x = start.X;
    int32_t y = start.Y;
    if (y >= count) {  // a position left from a longer document: from its end
      y = count - 1;
      x = lines.GetLength(y);
    }
    const int32_t stop = std::max(endLine, 0);
    std::u16string scratch;
    for (; y >= stop; x = INT32_MAX) {
      if (!lines.GetText(y).Wide) {
        const int32_t p = pattern.FindBackward(lines.GetView(y, scratch), x);
        if (p >= 0) return {p, y};
        --y;
        continue;
      }
      // The block is lines low..y; the first candidate may begin at top.
      const char16_t* text = lines.Get(y);
      const int32_t topColumn = std::min(x, lines.GetLength(y) - n);
      if (topColumn < 0) {
        --y;
        continue;
      }
      const char16_t* top = text + topColumn;
      const char16_t* low = text;
      int32_t lowLine = y;
      while (lowLine > stop && top - low < kBlockUnits && lines.GetText(lowLine - 1).Wide) {
        const char16_t* prev = lines.Get(lowLine - 1);
        if (prev + lines.GetLength(lowLine - 1) + 1 != low) break;
        low = prev;
        --lowLine;
      }
      int32_t line = y;
      const char16_t* lineText = text;
      for (const char16_t* c = top; (c = pattern.PrevIn(c, low)); --c) {
        while (c < lineText) lineText = lines.Get(--line);
        const std::u16string_view view(lineText, size_t(lines.GetLength(line)));
        const int32_t p = int32_t(c - lineText);
        if (size_t(p + n) <= view.size() && pattern.Verify(view, p)) return {p, line};
        if (c == low) break;
      }
      y = lowLine - 1;
    }
  } else {
    int32_t x = std::max(start.X, 0);
    const int32_t stop = std::min(endLine, count - 1);
    std::u16string scratch;
    for (int32_t y = std::max(start.Y, 0); y <= stop; x = 0) {
      if (!lines.GetText(y).Wide) {
        const int32_t p = pattern.FindForward(lines.GetView(y, scratch), x);
        if (p >= 0) return {p, y};
        ++y;
        continue;
      }
      // The block is lines y..highLine, its texts [text, end).
      const char16_t* text = lines.Get(y);
      const char16_t* from = text + std::min(x, lines.GetLength(y));
      const char16_t* end = text + lines.GetLength(y);
      int32_t highLine = y;
      while (highLine < stop && end - from < kBlockUnits && lines.GetText(highLine + 1).Wide) {
        const char16_t* next = lines.Get(highLine + 1);
        if (next != end + 1) break;
        ++highLine;
        end = next + lines.GetLength(highLine);
      }
      if (end - from >= n) {
        int32_t line = y;
        const char16_t* lineText = text;
        const char16_t* lineEnd = text + lines.GetLength(y);
        for (const char16_t* c = from; (c = pattern.NextIn(c, end - n)); ++c) {
          while (c > lineEnd) {
            lineText = lines.Get(++line);
            lineEnd = lineText + lines.GetLength(line);
          }
          const int32_t p = int32_t(c - lineText);
          if (c + n <= lineEnd && pattern.Verify({lineText, size_t(lineEnd - lineText)}, p)) return {p, line};
        }
      }
      y = highLine + 1;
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
int32_t RowOf(const ISearchView& view, TPoint p) { return view.GetWordWrap() ? view.OriginToWraped(p).Y : p.Y; }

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

bool SearchText(ISearchView& view, std::u16string_view text, const TFindOptions& options, int32_t x, int32_t y,
                TPoint& lastHit) {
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
