// TOVSynStringList: the style arrays travel with their lines (they live in
// the line slots), so the overrides only give new lines their zeroed arrays,
// report their own context names and copy IDs between styled lists.
#include "viewer/document/Ovstrings.h"

#include <algorithm>
#include <new>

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

int32_t TOVSynStringList::AddObject(std::u16string_view s, void* AObject) {
  StoreLine(GetCount(), s, AObject, true);
  Changed();
  return GetCount() - 1;
}

void TOVSynStringList::Insert(int32_t index, std::u16string_view s) {
  CheckIndex(index, u"TOVSynStringList.Insert");
  StoreLine(index, s, nullptr, true);
  Changed();
}

void TOVSynStringList::Delete(int32_t index) {
  CheckIndex(index, u"TOVSynStringList.Delete");
  TOVStringList::Delete(index);
}

void TOVSynStringList::Set(int32_t index, std::u16string_view s) {
  CheckIndex(index, u"TOVStringList.Set");
  ReplaceLine(index, s, true);
  Changed();
}

void TOVSynStringList::AddStrings(const TOVStringList& strings) {
  if (std::u16string_view(strings.ClassName()) != u"TOVSynStringList") {
    TOVStringList::AddStrings(strings);
    return;
  }
  BeginUpdate();
  try {
    const int32_t n = strings.GetCount();  // counted first: adding a list to itself
    std::u16string scratch;
    for (int32_t i = 0; i < n; ++i) {
      int32_t row = AddObject(strings.GetView(i, scratch), strings.GetObject(i));
      const TLineSlot& from = static_cast<const TOVSynStringList&>(strings).Slot(i);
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

void TOVSynStringList::Assign(const TOVStringList& source) {
  if (std::u16string_view(source.ClassName()) != u"TOVSynStringList") {
    TOVStringList::Assign(source);
    return;
  }
  if (&source == this) return;  // clearing first would lose the lines
  BeginUpdate();
  try {
    Clear();
    SetDelimiter(source.GetDelimiter());
    SetCaseSensitive(source.GetCaseSensitive());
    SetSorted(source.GetSorted());
    AddStrings(source);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// ---- Style arrays set aside. ----------------------------------------------

void TOVSynStringList::SetStylesAside(TStylesAside& aside) {
  const int32_t n = GetCount();
  aside.Count = n;
  aside.Edits = GetEditCount();
  if (!FStylesWritten) return;
  try {
    aside.Rows.resize(size_t(n));
  } catch (const std::bad_alloc&) {
    ClearStyles();
    aside.Cleared = true;
    return;
  }
  StyleArena().Swap(aside.Styles);  // the lines' arrays now lie in aside
  int32_t row = 0;
  try {
    for (; row < n; ++row) {
      TLineSlot& s = Slot(row);
      if (!s.Length) continue;
      int16_t* fresh = reinterpret_cast<int16_t*>(StyleArena().Alloc(size_t(s.Length)));
      aside.Rows[size_t(row)] = s.Styles;
      s.Styles = fresh;
    }
  } catch (const EOutOfMemory&) {
    for (int32_t r = 0; r < row; ++r)
      if (Slot(r).Length) Slot(r).Styles = aside.Rows[size_t(r)];
    StyleArena().Swap(aside.Styles);
    aside.Styles.Clear();
    aside.Rows = {};
    ClearStyles();
    aside.Cleared = true;
    return;
  }
  aside.Kept = true;
  FStylesWritten = false;
}

bool TOVSynStringList::RestoreStyles(TStylesAside& aside) {
  const bool same = GetCount() == aside.Count && GetEditCount() == aside.Edits && !aside.Cleared;
  if (aside.Kept && same) {
    for (int32_t row = 0; row < aside.Count; ++row)
      if (Slot(row).Length) Slot(row).Styles = aside.Rows[size_t(row)];
    StyleArena().Swap(aside.Styles);  // the arrays given since go with aside
    FStylesWritten = true;
  } else {
    ClearStyles();
  }
  aside.Styles.Clear();
  aside.Rows = {};
  aside.Kept = false;
  return same;
}

}  // namespace orvel
