#pragma once
// The in-line mark-up of the rich label and the arithmetic of its drawing,
// apart from any window system.
//
//   <b> </b>  bold on / off        <i> </i>  italic on / off
//   <u> </u>  underline on / off   <cRRGGBB> colour on, </c> back to the
//   colour in force before the last colour tag of the line.
// Tags ignore letter case. A "<c" without a ">" eight characters on loses its
// "<"; everything else (unknown tags, "&lt;") is ordinary text.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

enum class TMarkKind {
  Text,
  BoldOn,
  BoldOff,
  ItalicOn,
  ItalicOff,
  UnderlineOn,
  UnderlineOff,
  ColorOn,
  ColorOff,
  Skip
};

struct TMark {
  TMarkKind Kind = TMarkKind::Text;
  size_t Length = 1;  // units consumed: a whole character for Text
  uint32_t Rgb = 0;   // ColorOn: 0xRRGGBB
};

// What starts at line[pos] (pos < line.size()).
TMark ReadMark(std::u16string_view line, size_t pos);

// The style in force while walking one line; it starts afresh on every line.
struct TMarkState {
  bool Bold = false, Italic = false, Underline = false;
  uint32_t Color = 0;  // 0xRRGGBB
  bool HasSaved = false;
  uint32_t Saved = 0;
};

// Walks line from state, calling onChar for every ordinary character (one
// code point: one unit or a surrogate pair) with the state in force. Colour
// tags change the colour only when obeyColors is set.
void WalkMarkup(std::u16string_view line, TMarkState& state, bool obeyColors,
                const std::function<void(std::u16string_view ch, const TMarkState&)>& onChar);

// The plain text: every "<...>" dropped (a "<" with no ">" after it alone),
// "&lt;" and "&gt;" (any case) turned into "<" and ">".
std::u16string GetTextOnly(std::u16string_view text);

// Extent of a marked-up caption: the widest line and the total height, where
// the first line's height is the line height and every further line adds
// lineSpace + that height.
struct TTextExtent {
  int32_t Width = 0, Height = 0, LineHeight = 0;
};
struct TSize32 {
  int32_t Width = 0, Height = 0;
};
TTextExtent MeasureLines(const std::vector<std::u16string>& lines, int32_t lineSpace,
                         const std::function<TSize32(std::u16string_view line)>& lineExtent);

enum class TTextLayout { tlTop, tlCenter, tlBottom };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// The top of the first line in a rectangle.
int32_t LayoutTop(TTextLayout layout, int32_t rectTop, int32_t rectBottom, int32_t textHeight);
// The left of a line of the given width in a label of the given width.
int32_t AlignLeft(TAlignment alignment, int32_t rectLeft, int32_t labelWidth, int32_t lineWidth);

// The soft shadow: for every pixel of comp, row by row and in place, the
// average of its 3 x 3 block (mask pixels where the mask is not magenta,
// else comp's current pixel) is blended in as old * 60 / 100 + avg * 40 / 100,
// unless the average is pure white. Pixels are 0x..RRGGBB; the top byte is
// kept. Strides are in pixels.
void BlendShadow(uint32_t* comp, int compStride, const uint32_t* mask, int maskStride, int width, int height);

}  // namespace orvel
