#pragma once
// The text viewer's layout, without a window: the display rows (one per line,
// or the wrapped rows of each line), how wide each character is, the gutter,
// the widest line, the row at the top and the page, and the mapping between
// positions in the document's lines ("origin": column in the line, line) and
// positions in display rows ("wrapped": column in the row, row).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Progress.h"
#include "platform/TextMeasurer.h"
#include "viewer/document/LineText.h"

namespace orvel {

struct TPoint {
  int32_t X = -1;
  int32_t Y = -1;
  bool operator==(const TPoint&) const = default;
};
inline constexpr TPoint kNoPoint{-1, -1};

// One display row while wrapping.
struct TOVWrapedLine {
  int32_t Start = 0;   // index of the row's first character in its line
  int32_t Line = 0;    // index of the line in the document
  int32_t Length = 0;  // characters in the row
};

// What the layout reads of the document. The passes over many lines read
// Text, the line as stored (bytes or UTF-16), and widen only what they
// need; the rows come from Part, so that a row of a long line stored as
// bytes widens that row, not the line.
class ILineSource {
 public:
  virtual ~ILineSource() = default;
  virtual int32_t Count() const = 0;
  // The whole line as UTF-16.
  virtual std::u16string_view Line(int32_t index) const = 0;
  // The line as stored. A source that keeps UTF-16 serves it as it is.
  virtual TLineText Text(int32_t index) const {
    const std::u16string_view s = Line(index);
    return {s.data(), int32_t(s.size()), true};
  }
  // Units from .. from + count - 1 of a line (clamped to it) as UTF-16. A
  // source that widens keeps at least the last four parts it gave valid
  // while the lines are unchanged (the drawing holds a row or two at once).
  virtual std::u16string_view Part(int32_t index, size_t from, size_t count) const {
    const std::u16string_view s = Line(index);
    from = std::min(from, s.size());
    return s.substr(from, count);
  }
  // One style mark per unit of the line, or nullptr when the line has none.
  virtual const int16_t* Styles(int32_t index) const = 0;
  // Whether Count and Text may be called from several threads at once
  // (while the lines are unchanged), so that a pass over a long document
  // can be shared among them.
  virtual bool ServesTextToThreads() const { return false; }
};

// The properties that decide the layout (the control's published ones).
struct TViewOptions {
  bool WordWrap = false;
  bool UseBitmapFont = true;
  bool ShowLineNum = true;
  uint16_t TabWidth = 4;
  int16_t LeftMargin = 2;
  uint16_t TopMargin = 2;
  uint16_t LineSpace = 2;
};

// A display row: the characters Start .. Start + Text.size() - 1 of Line.
// Text comes from the source's Part: valid while the source keeps it.
struct TRowText {
  int32_t Line = -1;
  int32_t Start = 0;
  std::u16string_view Text;
};

// Units Start .. Start + Length - 1 of a line (marked matches of a search).
struct TTextSpan {
  int32_t Start = 0;
  int32_t Length = 0;
  bool operator==(const TTextSpan&) const = default;
};

// Range of a scroll bar in positions: Max is the largest position the thumb
// can take; Page is the thumb's size.
struct TScrollRange {
  bool Enabled = false;
  int32_t Max = 0;
  int32_t Page = 0;
};

class TOVTextLayout {
 public:
  // Width of a bitmap-font cell: one byte of a character in the code page.
  static constexpr int32_t kCell = 8;
  static constexpr int32_t kBitmapLineHeight = 16;

  TOVTextLayout(const ILineSource& lines, ITextMeasurer& measurer);

  TViewOptions Options;

  const ILineSource& Lines() const { return FLines; }
  ITextMeasurer& Measurer() const { return FMeasurer; }

  void SetClientSize(int32_t width, int32_t height);
  int32_t ClientWidth() const { return FClientWidth; }
  int32_t ClientHeight() const { return FClientHeight; }

  // Measurement. CharWidth is the width a character is drawn and wrapped
  // with (a tab is TabWidth cells / the extent of TabWidth spaces).
  int32_t CharWidth(char16_t c) const;
  int32_t TabExtent() const;
  int32_t DigitWidth() const;
  // Width of the line-number column without LeftMargin (0 when hidden).
  int32_t LineNumWidth() const;
  int32_t GetGutterWidth() const;
  // The widest line from line `from` on, computed (not the stored MaxStrWidth).
  int32_t ComputeMaxStrWidth(int32_t from = 0) const;
  int32_t GetMaxStrWidth() const;
  int32_t HScrollUnit() const;

  // Row height and page.
  void SetLineHeight();
  void UpdatePageRows();
  int32_t Pitch() const;
  int32_t RowY(int32_t row) const;

  // Display rows. With a progress, wrapping reports the lines done and
  // stops when told to: false then, and no rows are left (the caller turns
  // wrapping off).
  bool MakeWrapedLines(IProgress* progress = nullptr);
  // Lines from fromLine on were replaced or added at the end: re-wraps only
  // them, unless the gutter changed width (then every line).
  void AppendWrapedLines(int32_t fromLine);
  void ClearWrapedLines();
  // Not wrapping: RowCount = the line count.
  void UseLinesAsRows();
  const std::vector<TOVWrapedLine>& WrapedLines() const { return FWrapedLines; }
  TRowText Row(int32_t row) const;
  TPoint OriginToWraped(TPoint p) const;
  TPoint WrapedToOrigin(TPoint p) const;
  // The line and end column of a display row (for the open style at its end).
  void RowEnd(int32_t row, int32_t& line, int32_t& endCol) const;

  // The top row that SetTopIndex(n) settles on.
  int32_t ClampTopIndex(int32_t n) const;

  // Scroll bars.
  TScrollRange VScrollRange() const;
  TScrollRange HScrollRange() const;
  // The position a scroll bar takes for a requested one, or -1 when the
  // request leaves the bar alone.
  int32_t VScrollPosFor(int32_t position) const;
  int32_t HScrollPosFor(int32_t position) const;

  // State (the control's public properties).
  int32_t TopIndex = -1;
  int32_t RowCount = 0;
  int32_t PageRows = 0;
  int32_t LineHeight = 0;
  int32_t MaxStrWidth = 0;
  int32_t HOffset = 0;

 private:
  // jamo: whether the line holds conjoining jamo (HangulJamo.h); scratch
  // takes a byte line widened for the font.
  int32_t WrapLineWidth(const TLineText& line, bool& jamo, std::u16string& scratch) const;
  bool WrapRows(int32_t gutter, int32_t fromLine, IProgress* progress);

  const ILineSource& FLines;
  ITextMeasurer& FMeasurer;
  int32_t FClientWidth = 0;
  int32_t FClientHeight = 0;
  std::vector<TOVWrapedLine> FWrapedLines;
  int32_t FWrapGutter = -1;  // the gutter the rows were wrapped with
};

// Number of decimal digits of n (1 for 0).
int32_t DecimalDigits(int32_t n);

}  // namespace orvel
