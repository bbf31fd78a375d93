#include "viewer/textview/TextLayout.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <thread>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "viewer/bitmapfont/FallbackFont.h"
#include "viewer/textview/HangulJamo.h"

namespace orvel {
namespace {

int32_t ClampToInt32(int64_t v) { return int32_t(std::min<int64_t>(v, INT32_MAX)); }

// Bitmap-font width of a line: 8 pixels per cell (BitmapCells), tabPx per
// tab; a run of jamo that spells a syllable is as wide as the syllable.
// Most lines are ASCII, where every unit is one byte; that case needs no
// table look-ups, and is checked four units at a time: the units are ORed
// together (any unit >= 0x80 means table look-ups after all), and tabs are
// counted by marking the 16-bit lanes that equal 9.
// jamo, when given, tells whether the line holds conjoining jamo.
int64_t BitmapLineWidth(std::u16string_view s, int32_t tabPx, const uint8_t* cells, bool* jamo = nullptr) {
  constexpr uint64_t kTabs = 0x0009000900090009ull, kLow = 0x7FFF7FFF7FFF7FFFull;
  const char16_t* p = s.data();
  const size_t n = s.size();
  uint64_t any = 0;
  int64_t tabs = 0;
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    uint64_t w;
    std::memcpy(&w, p + i, sizeof w);
    any |= w;
    const uint64_t x = w ^ kTabs;                                   // a tab's lane becomes 0
    const uint64_t zero = ~(((x & kLow) + kLow) | x | kLow) >> 15;  // 1 in each tab's lane
    tabs += int64_t((zero * 0x0001000100010001ull) >> 48);
  }
  for (; i < n; ++i) {
    any |= p[i];
    tabs += p[i] == u'\t';
  }
  int64_t bytes = int64_t(n);
  bool holdsJamo = false;
  if (any & 0xFF80FF80FF80FF80ull) {
    bytes = 0;
    for (char16_t c : s) {
      bytes += cells[c];
      holdsJamo |= hangul::IsConjoiningJamo(c);  // without a branch: such lines are rare
    }
    if (holdsJamo) {
      bytes = 0;
      for (size_t j = 0; j < n; ++j)
        if (const char16_t c = hangul::MeasuredChar(s, j)) bytes += cells[c];
    }
  }
  if (jamo) *jamo = holdsJamo;
  // A tab is one cell; it takes tabPx instead.
  return (bytes - tabs) * TOVTextLayout::kCell + tabs * tabPx;
}

// Whether every unit of a line is below 0x80, ORed eight at a time.
bool IsAscii(std::u16string_view s) {
  const char16_t* p = s.data();
  const size_t n = s.size();
  size_t i = 0;
  char16_t any = 0;
#ifdef __SSE2__
  __m128i wide = _mm_setzero_si128();
  for (; i + 8 <= n; i += 8) wide = _mm_or_si128(wide, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
  const __m128i high = _mm_and_si128(wide, _mm_set1_epi16(int16_t(0xFF80)));
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF) return false;
#endif
  for (; i < n; ++i) any |= p[i];
  return any < 0x80;
}

// Whether every byte is below 0x80, ORed sixteen at a time.
bool IsAsciiBytes(const uint8_t* p, size_t n) {
  size_t i = 0;
  uint8_t any = 0;
#ifdef __SSE2__
  __m128i wide = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) wide = _mm_or_si128(wide, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
  if (_mm_movemask_epi8(wide) != 0) return false;
#endif
  for (; i < n; ++i) any |= p[i];
  return any < 0x80;
}

// The tabs among n bytes: sixteen compared at a time, each lane counting
// its tabs up to 255 before the lanes are summed.
int64_t CountTabBytes(const uint8_t* p, size_t n) {
  size_t i = 0;
  int64_t tabs = 0;
#ifdef __SSE2__
  const __m128i tab = _mm_set1_epi8(9), zero = _mm_setzero_si128();
  while (i + 16 <= n) {
    __m128i lanes = zero;
    for (int k = 0; k < 255 && i + 16 <= n; ++k, i += 16)
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), tab));
    const __m128i sums = _mm_sad_epu8(lanes, zero);
    tabs += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
  }
#endif
  for (; i < n; ++i) tabs += p[i] == '\t';
  return tabs;
}

// BitmapLineWidth of a line stored as bytes, which holds no jamo (they lie
// far above 0xFF). Tabs are counted only when they are wider than a cell.
int64_t BitmapByteLineWidth(const uint8_t* p, size_t n, int32_t tabPx, const uint8_t* cells) {
  int64_t bytes = int64_t(n);
  if (!IsAsciiBytes(p, n)) {
    bytes = 0;
    for (size_t j = 0; j < n; ++j) bytes += cells[p[j]];
  }
  const int64_t tabs = tabPx == TOVTextLayout::kCell ? 0 : CountTabBytes(p, n);
  return (bytes - tabs) * TOVTextLayout::kCell + tabs * tabPx;
}

// A line as UTF-16 for the font: its units, or its bytes widened into
// scratch, which only grows (a pass widens line after line into it).
std::u16string_view WidenForFont(const TLineText& text, std::u16string& scratch) {
  if (text.Wide) return {text.Units(), text.size()};
  if (scratch.size() < text.size()) scratch.resize(text.size());
  WidenBytes(text.Bytes(), text.size(), scratch.data());
  return {scratch.data(), text.size()};
}

// The widest of lines from .. to - 1 in bitmap mode. A line can be no
// wider than its length in the widest cells: a line too short to be the
// widest is passed over, its text unread.
int64_t WidestBitmapLine(const ILineSource& lines, int32_t from, int32_t to, const uint8_t* cells,
                         int64_t widestChar) {
  int64_t widest = 0;
  for (int32_t i = from; i < to; ++i) {
    const TLineText text = lines.Text(i);
    if (int64_t(text.Length) * widestChar <= widest) continue;
    // A tab counts as one cell here, so an ASCII line is one cell a unit.
    int64_t width = 0;
    if (!text.Wide) {
      width = BitmapByteLineWidth(text.Bytes(), text.size(), TOVTextLayout::kCell, cells);
    } else {
      const std::u16string_view line(text.Units(), text.size());
      width = IsAscii(line) ? int64_t(line.size()) * TOVTextLayout::kCell
                            : BitmapLineWidth(line, TOVTextLayout::kCell, cells);
    }
    widest = std::max(widest, width);
  }
  return widest;
}

}  // namespace

int32_t DecimalDigits(int32_t n) {
  int32_t d = 1;
  for (int64_t v = n < 0 ? -int64_t(n) : n; v >= 10; v /= 10) ++d;
  return d;
}

TOVTextLayout::TOVTextLayout(const ILineSource& lines, ITextMeasurer& measurer)
    : FLines(lines), FMeasurer(measurer) {}

void TOVTextLayout::SetClientSize(int32_t width, int32_t height) {
  FClientWidth = std::max(0, width);
  FClientHeight = std::max(0, height);
}

int32_t TOVTextLayout::TabExtent() const {
  if (Options.UseBitmapFont) return Options.TabWidth * kCell;
  return FMeasurer.TextExtent(std::u16string(Options.TabWidth, u' '));
}

int32_t TOVTextLayout::CharWidth(char16_t c) const {
  if (c == u'\t') return TabExtent();
  if (Options.UseBitmapFont) return BitmapCells()[c] * kCell;
  return FMeasurer.CharWidth(c);
}

int32_t TOVTextLayout::DigitWidth() const { return Options.UseBitmapFont ? kCell : FMeasurer.CharWidth(u'0'); }

int32_t TOVTextLayout::LineNumWidth() const {
  if (!Options.ShowLineNum) return 0;
  return DecimalDigits(RowCount) * DigitWidth() + 4;
}

int32_t TOVTextLayout::GetGutterWidth() const { return int16_t(Options.LeftMargin + LineNumWidth()); }

int32_t TOVTextLayout::ComputeMaxStrWidth(int32_t from) const {
  const int32_t n = FLines.Count();
  if (!Options.UseBitmapFont) {
    int64_t widest = 0;
    std::u16string scratch;
    for (int32_t i = from; i < n; ++i)
      widest = std::max<int64_t>(widest, FMeasurer.TextExtent(WidenForFont(FLines.Text(i), scratch)));
    return ClampToInt32(widest);
  }
  // The pass reads every line of a document just loaded, at the speed of
  // memory: a long document is cut into parts measured at once on a few
  // threads, when the source can serve its lines to them.
  constexpr int32_t kLinesPerPart = 1 << 18;
  constexpr unsigned kMostParts = 4;
  const int64_t span = std::max(0, n - from);
  const int64_t threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostParts);
  const int32_t parts =
      FLines.ServesTextToThreads() ? int32_t(std::clamp<int64_t>(span / kLinesPerPart, 1, threads)) : 1;
  const uint8_t* cells = BitmapCells();
  const int64_t widestChar = int64_t(*std::max_element(cells, cells + 0x10000)) * kCell;
  std::vector<int64_t> widest(size_t(parts), 0);
  auto measure = [&](int32_t k) {
    widest[size_t(k)] = WidestBitmapLine(FLines, int32_t(from + span * k / parts),
                                         int32_t(from + span * (k + 1) / parts), cells, widestChar);
  };
  std::vector<std::jthread> helpers;
  int32_t started = 1;
  if (parts > 1) {
    try {
      helpers.reserve(size_t(parts - 1));
      for (; started < parts; ++started) helpers.emplace_back(measure, started);
    } catch (const std::exception&) {
      // No more threads to be had: the parts left are measured here.
    }
  }
  for (int32_t k = started; k < parts; ++k) measure(k);
  measure(0);
  helpers.clear();  // joins
  return ClampToInt32(*std::max_element(widest.begin(), widest.end()));
}

int32_t TOVTextLayout::GetMaxStrWidth() const { return Options.WordWrap ? MaxStrWidth : ComputeMaxStrWidth(); }

int32_t TOVTextLayout::HScrollUnit() const {
  if (Options.UseBitmapFont) return 40;
  return std::max(1, 5 * FMeasurer.CharWidth(u'S'));
}

void TOVTextLayout::SetLineHeight() {
  LineHeight = Options.UseBitmapFont ? kBitmapLineHeight : FMeasurer.TextHeight(u"Ag");
  UpdatePageRows();
}

int32_t TOVTextLayout::Pitch() const { return std::max(1, Options.LineSpace + LineHeight); }

void TOVTextLayout::UpdatePageRows() {
  const int32_t h = FClientHeight - Options.TopMargin;
  const int32_t pitch = Pitch();
  PageRows = h > 0 ? (h + pitch - 1) / pitch : 0;
}

int32_t TOVTextLayout::RowY(int32_t row) const { return Options.TopMargin + (row - TopIndex) * Pitch(); }

// The width that decides whether a line needs more than one row.
int32_t TOVTextLayout::WrapLineWidth(const TLineText& text, bool& jamo, std::u16string& scratch) const {
  jamo = false;
  if (Options.UseBitmapFont) {
    if (!text.Wide) return ClampToInt32(BitmapByteLineWidth(text.Bytes(), text.size(), TabExtent(), BitmapCells()));
    const std::u16string_view line(text.Units(), text.size());
    return ClampToInt32(BitmapLineWidth(line, TabExtent(), BitmapCells(), &jamo));
  }
  const std::u16string_view line = WidenForFont(text, scratch);
  jamo = text.Wide && hangul::HoldsConjoiningJamo(line);
  const int64_t tabs =
      text.Wide ? std::count(line.begin(), line.end(), u'\t') : CountTabBytes(text.Bytes(), text.size());
  return ClampToInt32(FMeasurer.TextExtent(line) + tabs * Options.TabWidth * FMeasurer.CharWidth(u' '));
}

// The gutter holds the digits of the row count, which is known only after
// wrapping; when the rows just made need a wider (or narrower) gutter, they
// are made again for it, so that no row runs past the right edge.
bool TOVTextLayout::MakeWrapedLines(IProgress* progress) {
  for (int pass = 0; pass < 3; ++pass) {
    const int32_t gutter = GetGutterWidth();
    if (!WrapRows(gutter, 0, progress)) {
      ClearWrapedLines();
      UseLinesAsRows();
      return false;
    }
    if (GetGutterWidth() == gutter) break;
  }
  return true;
}

void TOVTextLayout::AppendWrapedLines(int32_t fromLine) {
  if (fromLine <= 0 || FWrapedLines.empty() || GetGutterWidth() != FWrapGutter) {
    MakeWrapedLines();
    return;
  }
  WrapRows(FWrapGutter, fromLine, nullptr);
}

bool TOVTextLayout::WrapRows(int32_t gutter, int32_t fromLine, IProgress* progress) {
  FWrapGutter = gutter;
  const int32_t n = FLines.Count();
  if (fromLine > 0) {
    // The rows of the lines before fromLine stay.
    auto keep = std::lower_bound(FWrapedLines.begin(), FWrapedLines.end(), fromLine,
                                 [](const TOVWrapedLine& w, int32_t line) { return w.Line < line; });
    FWrapedLines.erase(keep, FWrapedLines.end());
  } else {
    // Keeps the memory of the last rows: re-wrapping (a resize) reuses it.
    FWrapedLines.clear();
    FWrapedLines.reserve(size_t(double(n) * 1.03));
  }
  const int64_t avail = int64_t(FClientWidth) - gutter;
  const bool bitmap = Options.UseBitmapFont;
  const uint8_t* cells = BitmapCells();
  const int32_t tabPx = TabExtent();

  constexpr int32_t kReportEvery = 1 << 16;  // lines
  if (progress && !progress->Report(fromLine, n)) return false;
  std::u16string scratch;
  for (int32_t i = fromLine; i < n; ++i) {
    if (progress && i % kReportEvery == kReportEvery - 1 && !progress->Report(i, n)) return false;
    const TLineText text = FLines.Text(i);
    const int32_t len = text.Length;
    if (avail <= 0) {
      // No room at all: one character per row, so that every character
      // still has a row of its own.
      FWrapedLines.push_back({0, i, std::min(len, 1)});
      for (int32_t p = 1; p < len; ++p) FWrapedLines.push_back({p, i, 1});
      continue;
    }
    FWrapedLines.push_back({0, i, 0});
    bool jamo = false;
    const int64_t whole = WrapLineWidth(text, jamo, scratch);
    if (whole <= avail) {
      FWrapedLines.back().Length = len;
      continue;
    }
    // charAt(p): the character unit p takes the width of, 0 for none.
    auto split = [&](auto charAt) {
      int64_t x = 0;
      for (int32_t p = 0; p < len; ++p) {
        const char16_t c = charAt(p);
        if (c == 0) continue;  // drawn inside the syllable before it
        const int32_t w = c == u'\t' ? tabPx : bitmap ? cells[c] * kCell : FMeasurer.CharWidth(c);
        x += w;
        if (x > avail) {
          TOVWrapedLine& last = FWrapedLines.back();
          last.Length = p - last.Start;
          FWrapedLines.push_back({p, i, 0});
          x = w;
        }
      }
    };
    if (text.Wide) {
      const std::u16string_view line(text.Units(), text.size());
      split([&](int32_t p) { return jamo ? hangul::MeasuredChar(line, size_t(p)) : line[p]; });
    } else {
      split([bytes = text.Bytes()](int32_t p) { return char16_t(bytes[p]); });
    }
    FWrapedLines.back().Length = len - FWrapedLines.back().Start;
  }
  if (progress && !progress->Report(n, n)) return false;
  HOffset = 0;
  RowCount = int32_t(FWrapedLines.size());
  return true;
}

void TOVTextLayout::ClearWrapedLines() {
  FWrapedLines.clear();
  FWrapedLines.shrink_to_fit();
}

void TOVTextLayout::UseLinesAsRows() { RowCount = FLines.Count(); }

TRowText TOVTextLayout::Row(int32_t row) const {
  TRowText r;
  if (row < 0 || row >= RowCount) return r;
  if (Options.WordWrap) {
    if (size_t(row) >= FWrapedLines.size()) return r;
    const TOVWrapedLine& w = FWrapedLines[row];
    if (w.Line >= FLines.Count()) return r;
    r.Line = w.Line;
    r.Start = w.Start;
    r.Text = FLines.Part(w.Line, size_t(w.Start), size_t(w.Length));
    return r;
  }
  if (row >= FLines.Count()) return r;
  r.Line = row;
  r.Text = FLines.Part(row, 0, SIZE_MAX);
  return r;
}

void TOVTextLayout::RowEnd(int32_t row, int32_t& line, int32_t& endCol) const {
  const TRowText r = Row(row);
  line = r.Line;
  endCol = r.Start + int32_t(r.Text.size());
}

TPoint TOVTextLayout::OriginToWraped(TPoint p) const {
  if (p.Y < 0 || size_t(p.Y) >= FWrapedLines.size()) return kNoPoint;
  // Rows are in line order: start at the line's first row.
  auto it = std::lower_bound(FWrapedLines.begin(), FWrapedLines.end(), p.Y,
                             [](const TOVWrapedLine& w, int32_t line) { return w.Line < line; });
  for (; it != FWrapedLines.end() && it->Line == p.Y; ++it) {
    if (it->Start <= p.X && p.X <= it->Start + it->Length)
      return {p.X - it->Start, int32_t(it - FWrapedLines.begin())};
  }
  return kNoPoint;
}

TPoint TOVTextLayout::WrapedToOrigin(TPoint p) const {
  if (p.Y < 0 || size_t(p.Y) >= FWrapedLines.size() || p.X < 0) return kNoPoint;
  const TOVWrapedLine& w = FWrapedLines[p.Y];
  if (p.X != 0 && p.X >= w.Length) return kNoPoint;
  return {p.X + w.Start, w.Line};
}

int32_t TOVTextLayout::ClampTopIndex(int32_t n) const {
  int32_t top = n;
  if (n < 0 && RowCount != 0) top = 0;
  if (RowCount - PageRows + 1 < top) top = RowCount - PageRows + 1;
  // A page of one row or none (a window with no room) would put the top
  // past the last row.
  if (RowCount > 0 && top > RowCount - 1) top = RowCount - 1;
  if (PageRows >= RowCount) top = 0;
  return top;
}

TScrollRange TOVTextLayout::VScrollRange() const {
  if (RowCount < PageRows) return {};
  return {true, RowCount - PageRows + 1, PageRows};
}

TScrollRange TOVTextLayout::HScrollRange() const {
  const int32_t room = FClientWidth - GetGutterWidth();
  if (Options.WordWrap || room >= MaxStrWidth) return {};
  const int32_t unit = HScrollUnit();
  const int32_t page = std::max(0, room) / unit;
  const int32_t last = MaxStrWidth / unit + (MaxStrWidth % unit == 0 ? 1 : 0);
  return {true, std::max(0, last - std::max(page, 1) + 1), page};
}

int32_t TOVTextLayout::VScrollPosFor(int32_t position) const {
  if (position >= RowCount || RowCount < PageRows) return -1;
  return std::clamp(position, 0, RowCount - PageRows + 1);
}

int32_t TOVTextLayout::HScrollPosFor(int32_t position) const {
  if (Options.WordWrap || FClientWidth - GetGutterWidth() >= MaxStrWidth) return -1;
  return std::clamp(position, 0, HScrollRange().Max);
}

}  // namespace orvel
