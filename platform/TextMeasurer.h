#pragma once
// Measuring text in the font a control draws with. The text viewer's layout
// (wrapping, hit testing, the widest line) is core code; it asks through
// this interface, which the desktop implements with the control's font and
// tests with fixed widths.
#include <cstdint>
#include <string_view>

namespace orvel {

class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  // Advance of one UTF-16 unit drawn on its own, in pixels.
  virtual int32_t CharWidth(char16_t c) = 0;
  // Advance of a whole text drawn in one go, in pixels.
  virtual int32_t TextExtent(std::u16string_view text) = 0;
  // Height of a row of that text, in pixels.
  virtual int32_t TextHeight(std::u16string_view text) = 0;
};

}  // namespace orvel
