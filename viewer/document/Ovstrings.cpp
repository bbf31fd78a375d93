// TOVStringList: storage, updates, sorting, search, Assign, delimited text.
// The decoders and file operations are in TextDecoding.cpp and TextFile.cpp.
#include "viewer/document/Ovstrings.h"

#include <cstdlib>
#include <cstring>
#include <typeinfo>
#include <utility>
#include <limits>

#include "platform/Compare.h"

namespace orvel {

TOVStringList::TOVStringList() = default;

TOVStringList::~TOVStringList() {
  OnChange = nullptr;
  ReleaseAll();
  // Not through the slot: a subclass's override is gone once its destructor
  // has run.
  TOVStringList::SetCapacity(0);
}

std::u16string_view TOVStringList::View(const char16_t* S) {
  return S ? std::u16string_view(S) : std::u16string_view();
}

// ---- Storage. -----------------------------------------------------------

void TOVStringList::SetCapacity(int32_t NewCapacity) {
  if (NewCapacity == FCapacity) return;
  if (NewCapacity < FCount) NewCapacity = FCount;  // never drops lines
  if (NewCapacity == 0) {
    std::free(FItems);
    FItems = nullptr;
    FCapacity = 0;
    return;
  }
  void* p = std::realloc(FItems, size_t(NewCapacity) * sizeof(TLineSlot));
  if (!p) throw EOutOfMemory();
  FItems = static_cast<TLineSlot*>(p);
  FCapacity = NewCapacity;
}

void TOVStringList::Grow() {
  int32_t delta = FCapacity > 64 ? FCapacity / 4 : FCapacity > 8 ? 16 : 4;
  if (FCapacity > std::numeric_limits<int32_t>::max() - delta) {
    if (FCapacity == std::numeric_limits<int32_t>::max()) throw EOutOfMemory();
    delta = std::numeric_limits<int32_t>::max() - FCapacity;
  }
  SetCapacity(FCapacity + delta);
}

TOVStringList::TLineSlot TOVStringList::MakeLine(std::u16string_view S, void* AObject, bool Styled) {
  if (S.size() >= size_t(std::numeric_limits<int32_t>::max())) throw EOutOfMemory();
  const int32_t len = int32_t(S.size());
  auto* text = reinterpret_cast<char16_t*>(FTexts.Alloc(size_t(len) + 1));
  if (len) std::memcpy(text, S.data(), size_t(len) * 2);
  text[len] = 0;
  int16_t* styles = nullptr;
  if (Styled && len) {
    try {
      styles = reinterpret_cast<int16_t*>(FStyles.Alloc(size_t(len)));
    } catch (...) {
      FTexts.Release(reinterpret_cast<uint16_t*>(text), size_t(len) + 1);
      throw;
    }
  }
  return {text, styles, AObject, len};
}

TOVStringList::TContent::~TContent() { std::free(Items); }

void TOVStringList::SwapContent(TContent& C) {
  std::swap(FItems, C.Items);
  std::swap(FCount, C.Count);
  std::swap(FCapacity, C.Capacity);
  FTexts.Swap(C.Texts);
  FStyles.Swap(C.Styles);
  std::swap(FTextLoaded, C.TextLoaded);
  std::swap(FEncoding, C.Encoding);
  std::swap(FBigEndian, C.BigEndian);
}

bool TOVStringList::DecodesInPlace() const {
  // The exact classes whose AddObject stores a line as AddDecoded does;
  // looked up once per list (its class never changes after construction).
  if (FInPlace < 0) {
    const std::type_info& t = typeid(*this);
    FInPlace = t == typeid(TOVStringList) || t == typeid(TOVSynStringList) || t == typeid(TOVHashedStringList);
  }
  return FInPlace;
}

char16_t* TOVStringList::LineRoom(size_t MaxUnits) {
  if (MaxUnits >= size_t(std::numeric_limits<int32_t>::max())) throw EOutOfMemory();
  FRoomUnits = MaxUnits;
  if (!DecodesInPlace()) {
    FRoomCopy.resize(MaxUnits);
    return FRoom = FRoomCopy.data();
  }
  if (FCount == FCapacity) Grow();
  FRoom = reinterpret_cast<char16_t*>(FTexts.Alloc(MaxUnits + 1));
  return FRoom;
}

void TOVStringList::AddDecoded(size_t Units) {
  if (FRoom == FRoomCopy.data()) {
    FRoom = nullptr;
    Add(std::u16string_view(FRoomCopy.data(), Units));
    return;
  }
  char16_t* text = FRoom;
  FRoom = nullptr;
  FTexts.Trim(reinterpret_cast<uint16_t*>(text), FRoomUnits + 1, Units + 1);
  text[Units] = 0;
  const int32_t len = int32_t(Units);
  int16_t* styles = nullptr;
  if (len && GetStyled()) {
    try {
      styles = reinterpret_cast<int16_t*>(FStyles.Alloc(Units));
    } catch (...) {
      FTexts.Release(reinterpret_cast<uint16_t*>(text), Units + 1);
      throw;
    }
  }
  FItems[FCount++] = {text, styles, nullptr, len};
  Changed();
}

void TOVStringList::StoreLine(int32_t Index, std::u16string_view S, void* AObject, bool Styled) {
  if (FCount == FCapacity) Grow();
  TLineSlot line = MakeLine(S, AObject, Styled);
  if (Index < FCount)
    std::memmove(FItems + Index + 1, FItems + Index, size_t(FCount - Index) * sizeof(TLineSlot));
  FItems[Index] = line;
  ++FCount;
}

void TOVStringList::ReplaceLine(int32_t Index, std::u16string_view S, bool Styled) {
  // The new text is stored first, so that a failed allocation keeps the line.
  TLineSlot line = MakeLine(S, FItems[Index].Object, Styled);
  ReleaseLine(Index);
  FItems[Index] = line;
}

void TOVStringList::ReleaseLine(int32_t Index) {
  TLineSlot& s = FItems[Index];
  FTexts.Release(reinterpret_cast<const uint16_t*>(s.Text), size_t(s.Length) + 1);
  if (s.Styles) FStyles.Release(reinterpret_cast<const uint16_t*>(s.Styles), size_t(s.Length));
  s.Text = u"";
  s.Styles = nullptr;
  s.Length = 0;
}

void TOVStringList::RemoveSlot(int32_t Index) {
  --FCount;
  if (Index < FCount)
    std::memmove(FItems + Index, FItems + Index + 1, size_t(FCount - Index) * sizeof(TLineSlot));
}

void TOVStringList::ReleaseAll() {
  FCount = 0;
  FTexts.Clear();
  FStyles.Clear();
}

// ---- Lines. -------------------------------------------------------------

int32_t TOVStringList::Add(std::u16string_view S) { return AddObject(S, nullptr); }

int32_t TOVStringList::AddObject(std::u16string_view S, void* AObject) {
  StoreLine(FCount, S, AObject, false);
  Changed();
  return FCount - 1;
}

void TOVStringList::Insert(int32_t Index, std::u16string_view S) {
  CheckIndex(Index, u"TOVStringList.Insert");
  StoreLine(Index, S, nullptr, false);
  Changed();
}

void TOVStringList::Delete(int32_t Index) {
  CheckIndex(Index, u"TOVStringList.Delete");
  ReleaseLine(Index);
  RemoveSlot(Index);
  Changed();
}

void TOVStringList::Set(int32_t Index, std::u16string_view S) {
  CheckIndex(Index, u"TOVStringList.Set");
  ReplaceLine(Index, S, false);
  Changed();
}

void TOVStringList::Clear() {
  ReleaseAll();
  SetCapacity(0);
  Changed();
}

void* TOVStringList::GetObject(int32_t Index) const {
  CheckIndex(Index, u"TOVStringList.GetObject");
  return FItems[Index].Object;
}

void TOVStringList::SetObject(int32_t Index, void* AObject) {
  CheckIndex(Index, u"TOVStringList.SetObject");
  FItems[Index].Object = AObject;
}

// ---- Updates. -----------------------------------------------------------

void TOVStringList::EndUpdate() {
  if (FUpdateCount > 0) --FUpdateCount;
  Changed();
}

void TOVStringList::Changed() {
  if (FUpdateCount > 0) return;
  if (FSorted && FCount > 0) QuickSort(0, FCount - 1);
  if (OnChange) OnChange(this);
  FTextLoaded = false;
}

// ---- Sorting and search. ------------------------------------------------

void TOVStringList::ExchangeItems(int32_t I, int32_t J) { std::swap(FItems[I], FItems[J]); }

void TOVStringList::QuickSort(int32_t L, int32_t R) {
  // Hoare partitioning around the middle line; recursion on the left part,
  // iteration on the right. Only slots move, so the pivot's text stays put.
  int32_t I;
  do {
    I = L;
    int32_t J = R;
    std::u16string_view P = GetView(int32_t((int64_t(L) + R) / 2));
    do {
      while (CompareText(GetView(I), P) < 0) ++I;
      while (CompareText(GetView(J), P) > 0) --J;
      if (I <= J) {
        ExchangeItems(I, J);
        ++I;
        --J;
      }
    } while (I <= J);
    if (L < J) QuickSort(L, J);
    L = I;
  } while (I < R);
}

void TOVStringList::Sort() {
  if (FCount <= 0) return;
  QuickSort(0, FCount - 1);
  Changed();
}

void TOVStringList::SetSorted(bool Value) {
  if (Value == FSorted) return;
  FSorted = Value;
  if (Value && FCount > 0) QuickSort(0, FCount - 1);
}

int32_t TOVStringList::IndexOf(std::u16string_view S) {
  if (!FSorted) {
    for (int32_t i = 0; i < FCount; ++i)
      if (GetView(i) == S) return i;  // the case-sensitive order is 0 only for identical texts
    return -1;
  }
  int32_t lo = 0, hi = FCount - 1;
  while (lo <= hi) {
    int32_t mid = int32_t((int64_t(lo) + hi) / 2);
    int c = FCaseSensitive ? CompareText(GetView(mid), S) : CompareTextI(GetView(mid), S);
    if (c == 0) return mid;
    if (c > 0)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return -1;
}

// ---- Copying. -----------------------------------------------------------

void TOVStringList::AddStrings(const TOVStringList& Strings) {
  BeginUpdate();
  try {
    // Counted first, so that adding a list to itself doubles it once.
    const int32_t n = Strings.FCount;
    for (int32_t i = 0; i < n; ++i) AddObject(Strings.GetView(i), Strings.FItems[i].Object);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TOVStringList::Assign(const TOVStringList& Source) {
  if (std::u16string_view(Source.ClassName()) != u"TOVStringList")
    throw EConvertError(Source.ClassName(), ClassName());
  if (&Source == this) return;  // clearing first would lose the lines
  BeginUpdate();
  try {
    Clear();
    FDelimiter = Source.FDelimiter;
    FCaseSensitive = Source.FCaseSensitive;
    FSorted = Source.FSorted;
    AddStrings(Source);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// ---- Delimited text. ----------------------------------------------------

std::u16string TOVStringList::GetDelimitedText() const {
  std::u16string out;
  size_t total = 0;
  for (int32_t i = 0; i < FCount; ++i) total += size_t(FItems[i].Length) + 1;
  out.reserve(total);
  for (int32_t i = 0; i < FCount; ++i) {
    if (i > 0) out.push_back(char16_t(uint8_t(FDelimiter)));
    out.append(FItems[i].Text, size_t(FItems[i].Length));
  }
  return out;
}

void TOVStringList::SetDelimitedText(std::u16string_view Value) {
  if (FDelimiter == 0) return;
  const uint8_t d = uint8_t(FDelimiter);
  // Only 7-bit delimiters split; others match no unit.
  const char16_t delim = d < 0x80 ? char16_t(d) : char16_t(0);
  auto isSeparator = [delim](char16_t c) { return c == u'\n' || c == u'\r' || (delim && c == delim); };
  // The text ends at its first zero unit, as a zero-terminated text would.
  size_t end = Value.find(u'\0');
  if (end == std::u16string_view::npos) end = Value.size();
  BeginUpdate();
  try {
    Clear();
    size_t i = 0;
    while (i < end) {
      size_t start = i;
      while (i < end && !isSeparator(Value[i])) ++i;
      Add(Value.substr(start, i - start));  // items of any length are kept whole
      while (i < end && isSeparator(Value[i])) ++i;
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

}  // namespace orvel
