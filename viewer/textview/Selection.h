#pragma once
// Hit testing and the selection of the text viewer. Selection ends are
// origin positions (column, line), both inclusive and in either order.
#include <climits>
#include <cstdint>
#include <string>

#include "viewer/textview/TextLayout.h"

namespace orvel {

// Special values of GetCharLocationAt without origin conversion.
inline constexpr int32_t kLeftOfText = -2;      // column: in the gutter
inline constexpr int32_t kPastEnd = INT32_MAX;  // column: right of the row's end
inline constexpr TPoint kAboveText{0, -2};
inline constexpr TPoint kBelowText{0, INT32_MAX};

// The character at pixel (x, y) of the client area. toOrigin: an origin
// position, (-1, -1) outside the text; otherwise a display position with the
// special values above.
TPoint GetCharLocationAt(const TOVTextLayout& layout, int32_t x, int32_t y, bool toOrigin);

bool IsValidLocation(const ILineSource& lines, int32_t line, int32_t column);

struct TSelection {
  TPoint SelStart = kNoPoint;
  TPoint SelEnd = kNoPoint;

  bool IsSelection() const { return SelStart.X >= 0 && SelStart.Y >= 0 && SelEnd.X >= 0 && SelEnd.Y >= 0; }
  // The ends in document order.
  TPoint First() const;
  TPoint Last() const;
  bool IsLocationInSelText(int32_t line, int32_t column) const;
  // Stores end when both ends are valid locations and returns true;
  // otherwise clears the selection and returns false.
  bool SetSelEnd(const ILineSource& lines, TPoint end);
  void Clear() { SelStart = SelEnd = kNoPoint; }
};

// The selection between two display positions from GetCharLocationAt: the
// anchor end and the current end, adjusted as a drag selects, in origin
// positions (the first is the anchor's end, the second the current one's).
std::pair<TPoint, TPoint> SelectRange(const TOVTextLayout& layout, TPoint current, TPoint anchor);

// The selected text, lines joined with lineBreak (CR LF for the SelText
// property; the clipboard takes the platform's LF); empty without a
// selection of valid locations.
std::u16string GetSelText(const ILineSource& lines, const TSelection& sel, std::u16string_view lineBreak = u"\r\n");

// The end of the document as a selection end: the last line's last
// character (column 0 on an empty last line).
TPoint DocumentEnd(const ILineSource& lines);

}  // namespace orvel
