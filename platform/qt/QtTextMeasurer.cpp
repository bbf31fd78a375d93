#include "platform/qt/QtTextMeasurer.h"

#include <algorithm>
#include <climits>

namespace orvel {

QtTextMeasurer::QtTextMeasurer(const QFont& font) : FFont(font), FMetrics(font), FWidths(new int32_t[0x10000]) {
  std::fill_n(FWidths.get(), 0x10000, -1);
}

void QtTextMeasurer::SetFont(const QFont& font) {
  FFont = font;
  FMetrics = QFontMetrics(font);
  std::fill_n(FWidths.get(), 0x10000, -1);
}

int32_t QtTextMeasurer::CharWidth(char16_t c) {
  int32_t& w = FWidths[c];
  if (w < 0) w = FMetrics.horizontalAdvance(QChar(c));
  return w;
}

// The extent of a text is the sum of its characters' advances, as a
// window canvas measures a string (no kerning between characters). This is
// also exactly how the viewer draws, one character at a time, and needs no
// text shaping, so measuring a whole big document stays fast.
int32_t QtTextMeasurer::TextExtent(std::u16string_view text) {
  int64_t w = 0;
  for (char16_t c : text) w += CharWidth(c);
  return int32_t(std::min<int64_t>(w, INT32_MAX));
}

// Like the extent of a text on a window canvas, the height is the font's
// cell height, whatever the characters.
int32_t QtTextMeasurer::TextHeight(std::u16string_view) { return FMetrics.height(); }

}  // namespace orvel
