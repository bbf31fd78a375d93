#include "viewer/textview/Selection.h"

#include <algorithm>

#include "viewer/bitmapfont/FallbackFont.h"
#include "viewer/textview/HangulJamo.h"

namespace orvel {
namespace {

bool Before(TPoint a, TPoint b) { return a.Y < b.Y || (a.Y == b.Y && a.X < b.X); }

// The column under x in a row's text; -1 when x is not right of the gutter.
int32_t ColumnAt(const TOVTextLayout& layout, std::u16string_view text, int32_t x) {
  const int32_t offset = x + layout.HOffset - layout.GetGutterWidth();
  const int32_t n = int32_t(text.size());
  if (layout.Options.UseBitmapFont) {
    const int32_t cell = offset / TOVTextLayout::kCell;
    const uint8_t* cells = BitmapCells();
    int64_t acc = -1;
    for (int32_t p = 0; p < n; ++p) {
      const char16_t c = hangul::MeasuredChar(text, size_t(p));
      if (c == 0) continue;  // inside the syllable before it
      acc += c == u'\t' ? layout.Options.TabWidth : cells[c];
      if (acc >= cell) return p;
    }
    return cell;
  }
  int64_t acc = 0;
  for (int32_t p = 0; p < n; ++p) {
    const char16_t c = hangul::MeasuredChar(text, size_t(p));
    if (c == 0) continue;
    acc += layout.CharWidth(c);
    if (offset < acc) return p;
  }
  return n + 1;
}

int32_t RowLength(const TOVTextLayout& layout, int32_t row) { return int32_t(layout.Row(row).Text.size()); }

}  // namespace

TPoint GetCharLocationAt(const TOVTextLayout& layout, int32_t x, int32_t y, bool toOrigin) {
  if (layout.RowCount == 0) return kNoPoint;
  const int32_t row = (y - layout.Options.TopMargin) / layout.Pitch() + layout.TopIndex;
  const bool inRows = row >= 0 && row < layout.RowCount;
  const TRowText text = layout.Row(row);
  int32_t column = -1;
  if (x > layout.GetGutterWidth() && inRows) column = ColumnAt(layout, text.Text, x);

  if (toOrigin) {
    if (column < 0 || row < 0) return kNoPoint;
    if (!layout.Options.WordWrap) return {column, row};
    return layout.WrapedToOrigin({column, row});
  }
  if (column >= int32_t(text.Text.size())) column = kPastEnd;
  else if (column < 0) column = kLeftOfText;
  if (row >= layout.RowCount) return kBelowText;
  if (row < 0) return kAboveText;
  return {column, row};
}

bool IsValidLocation(const ILineSource& lines, int32_t line, int32_t column) {
  if (line < 0 || line >= lines.Count()) return false;
  return column == 0 || (column >= 0 && column < lines.Text(line).Length);
}

TPoint TSelection::First() const { return Before(SelEnd, SelStart) ? SelEnd : SelStart; }
TPoint TSelection::Last() const { return Before(SelEnd, SelStart) ? SelStart : SelEnd; }

bool TSelection::IsLocationInSelText(int32_t line, int32_t column) const {
  const TPoint first = First(), last = Last();
  if (first.Y != last.Y)
    return (line == first.Y && column >= first.X) || (line == last.Y && column <= last.X) ||
           (first.Y < line && line < last.Y);
  return line == first.Y && first.X <= column && column <= last.X;
}

bool TSelection::SetSelEnd(const ILineSource& lines, TPoint end) {
  if (IsValidLocation(lines, SelStart.Y, SelStart.X) && IsValidLocation(lines, end.Y, end.X)) {
    SelEnd = end;
    return true;
  }
  Clear();
  return false;
}

std::pair<TPoint, TPoint> SelectRange(const TOVTextLayout& layout, TPoint current, TPoint anchor) {
  if (Before(anchor, current) || Before(current, anchor)) {
    TPoint& first = Before(current, anchor) ? current : anchor;
    TPoint& last = Before(current, anchor) ? anchor : current;

    if (first.Y == kAboveText.Y) first = {0, 0};
    else if (first.X == kLeftOfText) first.X = 0;
    else if (first.X == kPastEnd) first = {0, first.Y + 1};

    if (last.Y == kBelowText.Y) {
      const int32_t row = layout.RowCount - 1;
      last = {RowLength(layout, row) - 1, row};
    } else if (last.X == kLeftOfText) {
      last = {RowLength(layout, last.Y - 1) - 1, last.Y - 1};
    } else if (last.X == kPastEnd) {
      last.X = RowLength(layout, last.Y) - 1;
    } else {
      --last.X;
    }
    last.X = std::max(last.X, 0);
  }
  if (layout.Options.WordWrap) {
    anchor = layout.WrapedToOrigin(anchor);
    current = layout.WrapedToOrigin(current);
  }
  return {anchor, current};
}

std::u16string GetSelText(const ILineSource& lines, const TSelection& sel, std::u16string_view lineBreak) {
  if (!sel.IsSelection()) return {};
  const TPoint first = sel.First(), last = sel.Last();
  if (!IsValidLocation(lines, first.Y, first.X) || !IsValidLocation(lines, last.Y, last.X)) return {};
  // Units from .. to of a line, as stored or widened straight into the
  // text. Column 0 of an empty line is a valid end; it contributes nothing.
  std::u16string text;
  auto append = [&](int32_t line, int32_t from, int32_t to) {
    const TLineText t = lines.Text(line);
    to = std::min(to, t.Length - 1);
    if (to < from) return;
    const size_t at = text.size(), count = size_t(to - from + 1);
    if (t.Wide) {
      text.append(t.Units() + from, count);
    } else {
      text.resize(at + count);
      WidenBytes(t.Bytes() + from, count, text.data() + at);
    }
  };
  if (first.Y == last.Y) {
    append(first.Y, first.X, last.X);
    return text;
  }
  append(first.Y, first.X, INT32_MAX);
  for (int32_t i = first.Y + 1; i < last.Y; ++i) {
    text += lineBreak;
    append(i, 0, INT32_MAX);
  }
  text += lineBreak;
  append(last.Y, 0, last.X);
  return text;
}

TPoint DocumentEnd(const ILineSource& lines) {
  const int32_t last = lines.Count() - 1;
  if (last < 0) return kNoPoint;
  return {std::max(0, lines.Text(last).Length - 1), last};
}

}  // namespace orvel
