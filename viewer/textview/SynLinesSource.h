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
  TLineText Text(int32_t index) const override { return FList.GetText(index); }
  bool ServesTextToThreads() const override { return true; }  // GetText changes nothing
  std::u16string_view Line(int32_t index) const override { return Part(index, 0, SIZE_MAX); }
  // A part of a line stored as bytes is widened into one of a few buffers,
  // kept while the list is unchanged: the layout holds a row or two at a
  // time, and drawing the same rows again widens nothing.
  std::u16string_view Part(int32_t index, size_t from, size_t count) const override {
    const TLineText t = FList.GetText(index);
    from = std::min(from, t.size());
    count = std::min(count, t.size() - from);
    if (t.Wide) return {t.Units() + from, count};
    const uint64_t edits = FList.GetEditCount();
    for (const TWidened& w : FWidened)
      if (w.Index == index && w.From == from && w.Text.size() == count && w.Edits == edits && w.Data == t.Data)
        return w.Text;
    TWidened& w = FWidened[FNext++ % FWidened.size()];
    // A buffer that held a long line is given back rather than kept for
    // short rows.
    if (w.Text.capacity() > kKeptUnits && w.Text.capacity() / 2 > count) std::u16string().swap(w.Text);
    w.Index = index;
    w.From = from;
    w.Edits = edits;
    w.Data = t.Data;
    t.Widen(w.Text, from, count);
    return w.Text;
  }
  const int16_t* Styles(int32_t index) const override { return FList.GetStyles(index); }

 private:
  static constexpr size_t kKeptUnits = size_t(1) << 16;
  struct TWidened {
    int32_t Index = -1;
    size_t From = 0;
    uint64_t Edits = 0;
    const void* Data = nullptr;
    std::u16string Text;
  };
  const TOVSynStringList& FList;
  mutable std::array<TWidened, 4> FWidened;
  mutable size_t FNext = 0;
};

}  // namespace orvel
