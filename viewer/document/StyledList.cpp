// TOVSynStringList: the style arrays travel with their lines (they live in
// the line slots), so the overrides only give new lines their zeroed arrays,
// report their own context names and copy IDs between styled lists.
#include "viewer/document/Ovstrings.h"

#include <algorithm>

namespace orvel {

TOVSynStringList::~TOVSynStringList() { OnChange = nullptr; }

void TOVSynStringList::ClearStyles() {
  if (!FStylesWritten) return;
  for (int32_t row = 0, n = GetCount(); row < n; ++row) {
    TLineSlot& s = Slot(row);
    // Rows never written are left alone: their fresh pages stay unused.
    for (int32_t c = 0; c < s.Length; ++c) {
      if (s.Styles[c] != 0) {
        std::fill(s.Styles + c, s.Styles + s.Length, int16_t(0));
        break;
      }
    }
  }
  FStylesWritten = false;
}

int32_t TOVSynStringList::AddObject(std::u16string_view S, void* AObject) {
  StoreLine(GetCount(), S, AObject, true);
  Changed();
  return GetCount() - 1;
}

void TOVSynStringList::Insert(int32_t Index, std::u16string_view S) {
  CheckIndex(Index, u"TOVSynStringList.Insert");
  StoreLine(Index, S, nullptr, true);
  Changed();
}

void TOVSynStringList::Delete(int32_t Index) {
  CheckIndex(Index, u"TOVSynStringList.Delete");
  TOVStringList::Delete(Index);
}

void TOVSynStringList::Set(int32_t Index, std::u16string_view S) {
  CheckIndex(Index, u"TOVStringList.Set");
  ReplaceLine(Index, S, true);
  Changed();
}

void TOVSynStringList::AddStrings(const TOVStringList& Strings) {
  if (std::u16string_view(Strings.ClassName()) != u"TOVSynStringList") {
    TOVStringList::AddStrings(Strings);
    return;
  }
  BeginUpdate();
  try {
    const int32_t n = Strings.GetCount();  // counted first: adding a list to itself
    for (int32_t i = 0; i < n; ++i) {
      int32_t row = AddObject(Strings.GetView(i), Strings.GetObject(i));
      const TLineSlot& from = static_cast<const TOVSynStringList&>(Strings).Slot(i);
      TLineSlot& to = Slot(row);
      if (from.Length) std::copy(from.Styles, from.Styles + from.Length, to.Styles);
      FStylesWritten = true;
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TOVSynStringList::Assign(const TOVStringList& Source) {
  if (std::u16string_view(Source.ClassName()) != u"TOVSynStringList") {
    TOVStringList::Assign(Source);
    return;
  }
  if (&Source == this) return;  // clearing first would lose the lines
  BeginUpdate();
  try {
    Clear();
    SetDelimiter(Source.GetDelimiter());
    SetCaseSensitive(Source.GetCaseSensitive());
    SetSorted(Source.GetSorted());
    AddStrings(Source);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

}  // namespace orvel
