#pragma once
// ITextMeasurer on a QFont. Widths of single units are cached, because the
// layout asks for them once per character of the document.
#include <QFont>
#include <QFontMetrics>
#include <memory>

#include "platform/TextMeasurer.h"

namespace orvel {

class QtTextMeasurer : public ITextMeasurer {
 public:
  explicit QtTextMeasurer(const QFont& font = QFont());
  void SetFont(const QFont& font);
  const QFont& Font() const { return FFont; }

  int32_t CharWidth(char16_t c) override;
  int32_t TextExtent(std::u16string_view text) override;
  int32_t TextHeight(std::u16string_view text) override;

 private:
  QFont FFont;
  QFontMetrics FMetrics;
  // One entry per UTF-16 unit; -1 = not measured yet.
  std::unique_ptr<int32_t[]> FWidths;
};

}  // namespace orvel
