#pragma once
// The document as the layout reads it.
#include <array>

#include "viewer/document/Ovstrings.h"
#include "viewer/textview/TextLayout.h"

namespace orvel {

class TSynLinesSource : public ILineSource {
 public:
  explicit TSynLinesSource(const TOVSynStringList& lines) : FList(lines) {}
  int32_t Count() const override { return FList.GetCount(); }
  // A line stored as bytes is widened into one of a few buffers, kept while
  // the list is unchanged: the layout holds a row or two at a time, and the
  // rows of one long wrapped line widen it once.
  std::u16string_view Line(int32_t index) const override {
    const TLineText t = FList.GetText(index);
    if (t.Wide) return {t.Units(), t.size()};
    const uint64_t edits = FList.GetEditCount();
    for (const TWidened& w : FWidened)
      if (w.Index == index && w.Edits == edits && w.Data == t.Data) return w.Text;
    TWidened& w = FWidened[FNext++ % FWidened.size()];
    w.Index = index;
    w.Edits = edits;
    w.Data = t.Data;
    t.Widen(w.Text);
    return w.Text;
  }
  const int16_t* Styles(int32_t index) const override { return FList.GetStyles(index); }

 private:
  struct TWidened {
    int32_t Index = -1;
    uint64_t Edits = 0;
    const void* Data = nullptr;
    std::u16string Text;
  };
  const TOVSynStringList& FList;
  mutable std::array<TWidened, 4> FWidened;
  mutable size_t FNext = 0;
};

}  // namespace orvel
