#pragma once
// The document as the layout reads it.
#include "viewer/document/Ovstrings.h"
#include "viewer/textview/TextLayout.h"

namespace orvel {

class TSynLinesSource : public ILineSource {
 public:
  explicit TSynLinesSource(const TOVSynStringList& lines) : FList(lines) {}
  int32_t Count() const override { return FList.GetCount(); }
  std::u16string_view Line(int32_t index) const override { return FList.GetView(index); }
  const int16_t* Styles(int32_t index) const override { return FList.GetStyles(index); }

 private:
  const TOVSynStringList& FList;
};

}  // namespace orvel
