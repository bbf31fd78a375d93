#pragma once
// A document and a font for layout tests: lines held in vectors, and a
// measurer in which every unit is `width` pixels wide (Hangul syllables
// twice that), so expected positions can be worked out by hand.
#include <string>
#include <vector>

#include "platform/TextMeasurer.h"
#include "viewer/textview/TextLayout.h"

namespace orvel::test {

class FakeLines : public ILineSource {
 public:
  FakeLines() = default;
  FakeLines(std::initializer_list<std::u16string> lines) {
    for (const auto& l : lines) Add(l);
  }
  void Add(std::u16string line) {
    FStyles.emplace_back(line.size(), 0);
    FLines.push_back(std::move(line));
  }
  std::vector<int16_t>& StylesOf(int32_t i) { return FStyles[i]; }

  int32_t Count() const override { return int32_t(FLines.size()); }
  std::u16string_view Line(int32_t i) const override { return FLines[i]; }
  const int16_t* Styles(int32_t i) const override { return FStyles[i].data(); }
  bool ServesTextToThreads() const override { return true; }

 private:
  std::vector<std::u16string> FLines;
  std::vector<std::vector<int16_t>> FStyles;
};

class FixedMeasurer : public ITextMeasurer {
 public:
  int32_t width = 7;
  int32_t height = 15;
  int32_t CharWidth(char16_t c) override { return c >= 0xAC00 && c <= 0xD7A3 ? 2 * width : width; }
  int32_t TextExtent(std::u16string_view text) override {
    int32_t w = 0;
    for (char16_t c : text) w += CharWidth(c);
    return w;
  }
  int32_t TextHeight(std::u16string_view) override { return height; }
};

inline std::u16string Repeat(std::u16string_view unit, int n) {
  std::u16string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

}  // namespace orvel::test
