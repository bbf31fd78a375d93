#include "viewer/app/Search.h"

#include <algorithm>
#include <bitset>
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

namespace {

// Whether some unit below 0x100 folds to c.
bool FoldsFromByte(char16_t c) {
  static const std::bitset<0x10000> table = [] {
    std::bitset<0x10000> t;
    for (uint32_t u = 0; u < 0x100; ++u) t.set(FoldTable()[u]);
    return t;
  }();
  return table[c];
}

// Collects into variants the units of [0, limit) that fc maps to c (c
// itself without fc); more than four and count is -1.
template <class F>
void AddVariants(char16_t c, uint32_t limit, F fc, char16_t (&variants)[4], int32_t& count) {
  for (uint32_t u = 0; u < limit && count >= 0; ++u) {
    if (fc(char16_t(u)) != c) continue;
    if (count == 4) count = -1;
    else variants[count++] = char16_t(u);
  }
}

}  // namespace

bool MayMatchBytes(std::u16string_view text, bool matchCase) {
  const char16_t* fold = FoldTable();
  return std::all_of(text.begin(), text.end(),
                     [&](char16_t c) { return matchCase ? c < 0x100 : FoldsFromByte(fold[c]); });
}

TSearchPattern::TSearchPattern(std::u16string_view text, bool matchCase, bool wholeWords)
    : FText(text), FMatchCase(matchCase), FWholeWords(wholeWords), FFold(matchCase ? nullptr : FoldTable()) {
  if (!FMatchCase)
    for (char16_t& c : FText) c = FFold[c];
  FMatchesBytes = MayMatchBytes(text, FMatchCase);
  if (FMatchesBytes && FMatchCase) FBytes.assign(FText.begin(), FText.end());
  // The probes are chosen among the first positions: a long text has rare
  // units enough there, and each folded unit costs a pass over all units.
  // Byte lines take their own probes, among the variants below 0x100.
  const int32_t n = int32_t(std::min<size_t>(FText.size(), 64));
  char16_t variants[64][4] = {}, byteVariants[64][4] = {};
  int32_t counts[64] = {}, byteCounts[64] = {};
  const auto fold = [this](char16_t u) { return FFold[u]; };
  for (int32_t i = 0; i < n; ++i) {
    const char16_t c = FText[size_t(i)];
    int32_t same = 0;
    while (same < i && FText[size_t(same)] != c) ++same;
    if (same < i) {
      std::copy(variants[same], variants[same] + 4, variants[i]);
      std::copy(byteVariants[same], byteVariants[same] + 4, byteVariants[i]);
      counts[i] = counts[same];
      byteCounts[i] = byteCounts[same];
    } else if (FMatchCase) {
      variants[i][0] = c;
      counts[i] = 1;
      if (c < 0x100) byteVariants[i][0] = c, byteCounts[i] = 1;
    } else {
      // Every unit that folds to c (c is already folded); more than four
      // and the position is no probe.
      AddVariants(c, 0x10000, fold, variants[i], counts[i]);
      AddVariants(c, 0x100, fold, byteVariants[i], byteCounts[i]);
      counts[i] = std::max(counts[i], 0);
      byteCounts[i] = std::max(byteCounts[i], 0);
    }
  }
  FHasKey = n > 0 && scan::ChooseKey(variants, counts, n, FKey);
  FHasByteKey = n > 0 && FMatchesBytes && scan::ChooseKey(byteVariants, byteCounts, n, FByteKey);
}

template <class Unit>
bool TSearchPattern::Verify(const Unit* line, int32_t length, int32_t p) const {
  const size_t n = FText.size();
  const Unit* s = line + p;
  if (FMatchCase) {
    const void* text = sizeof(Unit) == 1 ? static_cast<const void*>(FBytes.data()) : FText.data();
    if (std::memcmp(s, text, n * sizeof(Unit)) != 0) return false;
  } else {
    for (size_t i = 0; i < n; ++i)
      if (FFold[s[i]] != FText[i]) return false;
  }
  if (!FWholeWords) return true;
  if (p > 0 && !IsWordDelimiter(line[p - 1])) return false;
  const int32_t end = p + int32_t(n);
  return end == length || IsWordDelimiter(line[end]);
}

bool TSearchPattern::MatchAt(std::u16string_view line, int32_t p) const {
  if (FText.empty() || p < 0 || size_t(p) + FText.size() > line.size()) return false;
  return Verify(line.data(), int32_t(line.size()), p);
}

const char16_t* TSearchPattern::NextIn(const char16_t* from, const char16_t* last) const {
  if (!FHasKey) return from <= last ? from : nullptr;
  return scan::NextCandidate(FKey, from, last);
}

const char16_t* TSearchPattern::PrevIn(const char16_t* from, const char16_t* first) const {
  if (!FHasKey) return from >= first ? from : nullptr;
  return scan::PrevCandidate(FKey, from, first);
}

const uint8_t* TSearchPattern::NextIn(const uint8_t* from, const uint8_t* last) const {
  if (!FHasByteKey) return from <= last ? from : nullptr;
  return scan::NextCandidate(FByteKey, from, last);
}

const uint8_t* TSearchPattern::PrevIn(const uint8_t* from, const uint8_t* first) const {
  if (!FHasByteKey) return from >= first ? from : nullptr;
  return scan::PrevCandidate(FByteKey, from, first);
}

int32_t TSearchPattern::FindForward(std::u16string_view line, int32_t from) const {
  const int32_t n = Length();
  const int32_t last = int32_t(line.size()) - n;  // the last position a match can begin at
  if (n == 0 || last < 0) return -1;
  const char16_t* s = line.data();
  for (const char16_t* c = s + std::max(from, 0); (c = NextIn(c, s + last)); ++c)
    if (Verify(s, int32_t(line.size()), int32_t(c - s))) return int32_t(c - s);
  return -1;
}

int32_t TSearchPattern::FindBackward(std::u16string_view line, int32_t from) const {
  const int32_t n = Length();
  const int32_t top = std::min(from, int32_t(line.size()) - n);
  if (n == 0 || top < 0) return -1;
  const char16_t* s = line.data();
  for (const char16_t* c = s + top; (c = PrevIn(c, s)); --c) {
    if (Verify(s, int32_t(line.size()), int32_t(c - s))) return int32_t(c - s);
    if (c == s) break;
  }
  return -1;
}

// Lines whose texts follow one another in memory are scanned as one block,
// up to kBlockUnits units: the scan then runs without a stop per line, and
// a block's line slots, just read, are still at hand when a candidate is
// mapped back to its line. A block holds lines of one width: UTF-16 texts
// (each text, its zero, the next text) or byte texts (each text, its zero,
// for an even length one zero byte of padding, the next text); the zeros
// between texts pass through the scan and are never taken for a match.
struct TBlockScan {
  static constexpr int64_t kBlockUnits = 1 << 16;

  template <class Unit>
  static const Unit* UnitsOf(const TLineText& t) {
    if constexpr (sizeof(Unit) == 1) return t.Bytes();
    else return t.Units();
  }

  // Where the text after t begins when the two lie one after another.
  template <class Unit>
  static const Unit* Adjacent(const TLineText& t) {
    if constexpr (sizeof(Unit) == 1) return t.Bytes() + (size_t(t.Length) / 2 + 1) * 2;
    else return t.Units() + t.Length + 1;
  }

  template <class Unit>
  static bool Fits(const TLineText& t) {
    return t.Wide == (sizeof(Unit) == 2);
  }

  // The matches in the block that begins at line y (text t) at column x
  // or after it and ends at stop at the latest, passed to found in order
  // (each after the end of the one before) until it returns true; y moves
  // to the line after the block. True when found did.
  template <class Unit, class F>
  static bool ForwardIn(const TOVStringList& lines, const TSearchPattern& pattern, TLineText t, int32_t& y, int32_t x,
                        int32_t stop, F& found) {
    const int32_t n = pattern.Length();
    const Unit* text = UnitsOf<Unit>(t);
    const Unit* from = text + std::min(x, t.Length);
    const Unit* end = text + t.Length;
    const int32_t first = y;
    TLineText high = t;
    while (y < stop && end - from < kBlockUnits) {
      const TLineText next = lines.GetText(y + 1);
      if (!Fits<Unit>(next) || UnitsOf<Unit>(next) != Adjacent<Unit>(high)) break;
      ++y;
      high = next;
      end = UnitsOf<Unit>(next) + next.Length;
    }
    ++y;
    if (end - from < n) return false;
    int32_t line = first;
    const Unit* lineText = text;
    const Unit* lineEnd = text + t.Length;
    for (const Unit* c = from; (c = pattern.NextIn(c, end - n)); ++c) {
      while (c > lineEnd) {
        t = lines.GetText(++line);
        lineText = UnitsOf<Unit>(t);
        lineEnd = lineText + t.Length;
      }
      const int32_t p = int32_t(c - lineText);
      if (p >= 0 && c + n <= lineEnd && pattern.Verify(lineText, t.Length, p)) {
        if (found(TPoint{p, line})) return true;
        c += n - 1;
      }
    }
    return false;
  }

  // The last match in the block that ends at line y (text t), at column x
  // or before it, and begins at stop at the earliest; y moves to the line
  // before the block.
  template <class Unit>
  static TPoint BackwardIn(const TOVStringList& lines, const TSearchPattern& pattern, TLineText t, int32_t& y,
                           int32_t x, int32_t stop) {
    const int32_t n = pattern.Length();
    const Unit* text = UnitsOf<Unit>(t);
    const int32_t topColumn = std::min(x, t.Length - n);
    if (topColumn < 0) {
      --y;
      return kNoPoint;
    }
    const Unit* top = text + topColumn;
    const Unit* low = text;
    int32_t line = y;
    while (y > stop && top - low < kBlockUnits) {
      const TLineText prev = lines.GetText(y - 1);
      if (!Fits<Unit>(prev) || Adjacent<Unit>(prev) != low) break;
      low = UnitsOf<Unit>(prev);
      --y;
    }
    --y;
    const Unit* lineText = text;
    for (const Unit* c = top; (c = pattern.PrevIn(c, low)); --c) {
      while (c < lineText) {
        t = lines.GetText(--line);
        lineText = UnitsOf<Unit>(t);
      }
      const int32_t p = int32_t(c - lineText);
      if (p + n <= t.Length && pattern.Verify(lineText, t.Length, p)) return {p, line};
      if (c == low) break;
    }
    return kNoPoint;
  }

  // The block that begins (Forward) or ends (Backward) at line y; y moves
  // past it. Byte lines that the text cannot match are passed one by one.
  template <class F>
  static bool Forward(const TOVStringList& lines, const TSearchPattern& pattern, int32_t& y, int32_t x, int32_t stop,
                      F&& found) {
    const TLineText t = lines.GetText(y);
    if (t.Wide) return ForwardIn<char16_t>(lines, pattern, t, y, x, stop, found);
    if (pattern.FMatchesBytes) return ForwardIn<uint8_t>(lines, pattern, t, y, x, stop, found);
    ++y;
    return false;
  }

  static TPoint Backward(const TOVStringList& lines, const TSearchPattern& pattern, int32_t& y, int32_t x,
                         int32_t stop) {
    const TLineText t = lines.GetText(y);
    if (t.Wide) return BackwardIn<char16_t>(lines, pattern, t, y, x, stop);
    if (pattern.FMatchesBytes) return BackwardIn<uint8_t>(lines, pattern, t, y, x, stop);
    --y;
    return kNoPoint;
  }
};

TPoint BackwardStart(const TOVStringList& lines, TPoint start) {
  if (start.Y < lines.GetCount()) return start;
  const int32_t last = lines.GetCount() - 1;
  return {lines.GetLength(last), last};
}

TPoint FindInLines(const TOVStringList& lines, const TSearchPattern& pattern, bool backward, TPoint start,
                   int32_t endLine) {
  const int32_t count = lines.GetCount();
  if (pattern.Length() == 0 || count == 0) return kNoPoint;
  if (backward) {
    const TPoint from = BackwardStart(lines, start);
    int32_t x = from.X;
    int32_t y = from.Y;
    const int32_t stop = std::max(endLine, 0);
    for (; y >= stop; x = INT32_MAX) {
      const TPoint hit = TBlockScan::Backward(lines, pattern, y, x, stop);
      if (hit != kNoPoint) return hit;
    }
  } else {
    int32_t x = std::max(start.X, 0);
    const int32_t stop = std::min(endLine, count - 1);
    TPoint hit = kNoPoint;
    const auto first = [&hit](TPoint p) {
      hit = p;
      return true;
    };
    for (int32_t y = std::max(start.Y, 0); y <= stop; x = 0)
      if (TBlockScan::Forward(lines, pattern, y, x, stop, first)) return hit;
  }
  return kNoPoint;
}

int64_t CountInLines(const TOVStringList& lines, const TSearchPattern& pattern, int32_t first, TPoint end) {
  if (pattern.Length() == 0) return 0;
  int64_t count = 0;
  const auto before = [&count, end](TPoint p) {
    if (p.Y == end.Y && p.X >= end.X) return true;
    ++count;
    return false;
  };
  const int32_t stop = std::min(end.Y, lines.GetCount() - 1);
  for (int32_t y = std::max(first, 0); y <= stop;)
    if (TBlockScan::Forward(lines, pattern, y, 0, stop, before)) break;
  return count;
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
