#pragma once
// A text viewer for search tests: a real line list and the viewer's layout
// (bitmap-font cells, 8 pixels per ASCII character), with a settable page.
#include <string>
#include <vector>

#include "viewer/app/Search.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/textview/TextLayout.h"

namespace orvel::test {

class ListSource : public ILineSource {
 public:
  explicit ListSource(const TOVStringList& lines) : FLines(lines) {}
  int32_t Count() const override { return FLines.GetCount(); }
  std::u16string_view Line(int32_t i) const override { return FLines.GetView(i); }
  const int16_t* Styles(int32_t) const override { return nullptr; }

 private:
  const TOVStringList& FLines;
};

class NoMeasurer : public ITextMeasurer {
 public:
  int32_t CharWidth(char16_t) override { return 8; }
  int32_t TextExtent(std::u16string_view t) override { return 8 * int32_t(t.size()); }
  int32_t TextHeight(std::u16string_view) override { return 16; }
};

class SearchView : public ISearchView {
 public:
  // wrapChars > 0 wraps rows after that many ASCII characters.
  SearchView(const std::vector<std::u16string>& text, int32_t pageRows, int32_t wrapChars = 0) {
    for (const auto& l : text) lines.Add(l);
    layout.Options.ShowLineNum = false;
    layout.Options.LeftMargin = 0;
    layout.Options.WordWrap = wrapChars > 0;
    layout.SetClientSize(wrapChars > 0 ? wrapChars * 8 : 800, 400);
    if (wrapChars > 0) layout.MakeWrapedLines();
    else layout.UseLinesAsRows();
    layout.PageRows = pageRows;
    layout.TopIndex = layout.RowCount > 0 ? 0 : -1;
  }
  void Scroll(int32_t top) { layout.TopIndex = layout.ClampTopIndex(top); }

  const TOVStringList& GetLines() const override { return lines; }
  int32_t GetRowCount() const override { return layout.RowCount; }
  int32_t GetTopIndex() const override { return layout.TopIndex; }
  int32_t GetPageRows() const override { return layout.PageRows; }
  bool GetWordWrap() const override { return layout.Options.WordWrap; }
  TPoint OriginToWraped(TPoint p) const override { return layout.OriginToWraped(p); }
  TPoint WrapedToOrigin(TPoint p) const override { return layout.WrapedToOrigin(p); }
  TPoint GetSelStart() const override { return selStart; }
  TPoint GetSelEnd() const override { return selEnd; }
  void ShowHit(TPoint first, TPoint last, int32_t top) override {
    selStart = first;
    selEnd = last;
    ++hitsShown;
    Scroll(top);
  }

  TOVStringList lines;
  ListSource source{lines};
  NoMeasurer measurer;
  TOVTextLayout layout{source, measurer};
  TPoint selStart = kNoPoint, selEnd = kNoPoint;
  int hitsShown = 0;
};

}  // namespace orvel::test
