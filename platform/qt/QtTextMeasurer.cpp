#include "platform/qt/QtTextMeasurer.h"

#include <algorithm>

#include <QString>

namespace orvel {
namespace {

QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

}  // namespace

QtTextMeasurer::QtTextMeasurer(const QFont& font)
    : FFont(font), FMetrics(font), FWidths(new int32_t[0x10000]) {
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

int32_t QtTextMeasurer::TextExtent(std::u16string_view text) {
  if (text.size() == 1) return CharWidth(text[0]);
  return FMetrics.horizontalAdvance(ToQString(text));
}

// Like the extent of a text on a window canvas, the height is the font's
// cell height, whatever the characters.
int32_t QtTextMeasurer::TextHeight(std::u16string_view) { return FMetrics.height(); }

}  // namespace orvel
