// TOVStringList: storage, updates, sorting, search, Assign, delimited text.
// The decoders and file operations are in TextDecoding.cpp and TextFile.cpp.
#include "viewer/document/Ovstrings.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <typeinfo>
#include <utility>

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

std::u16string_view TOVStringList::View(const char16_t* s) {
  return s ? std::u16string_view(s) : std::u16string_view();
}

// ---- Storage. -----------------------------------------------------------

void TOVStringList::SetCapacity(int32_t newCapacity) {
  if (newCapacity == FCapacity) return;
  if (newCapacity < FCount) newCapacity = FCount;  // never drops lines
  if (newCapacity == 0) {
    std::free(FItems);
    FItems = nullptr;
    FCapacity = 0;
    return;
  }
  void* p = std::realloc(FItems, size_t(newCapacity) * sizeof(TLineSlot));
  if (!p) throw EOutOfMemory();
  FItems = static_cast<TLineSlot*>(p);
  FCapacity = newCapacity;
}

void TOVStringList::Grow() {
  int32_t delta = FCapacity > 64 ? FCapacity / 4 : FCapacity > 8 ? 16 : 4;
  if (FCapacity > std::numeric_limits<int32_t>::max() - delta) {
    if (FCapacity == std::numeric_limits<int32_t>::max()) throw EOutOfMemory();
    delta = std::numeric_limits<int32_t>::max() - FCapacity;
  }
  SetCapacity(FCapacity + delta);
}

namespace {

// Whether every unit lies below 0x100, so that the line can be stored as bytes.
bool FitsBytes(std::u16string_view s) {
  char16_t high = 0;
  for (char16_t c : s) high |= c;
  return high < 0x100;
}

// Units of the arena that hold a zero-terminated text of units units.
size_t TextRun(size_t units, bool wide) { return wide ? units + 1 : units / 2 + 1; }

}  // namespace

void* TOVStringList::AllocText(size_t units, bool wide) {
  uint16_t* run = FTexts.Alloc(TextRun(units, wide));
  if (!wide) run[units / 2] = 0;  // the terminator (and the padding byte); the text is written after
  return run;
}

void TOVStringList::ReleaseText(const TLineSlot& s) {
  if (!s.Wide && !FWideCopies.empty()) {
    auto copy = FWideCopies.find(s.Text);
    if (copy != FWideCopies.end()) {
      FCopies.Release(reinterpret_cast<const uint16_t*>(copy->second), size_t(s.Length) + 1);
      FWideCopies.erase(copy);
    }
  }
  FTexts.Release(static_cast<const uint16_t*>(s.Text), TextRun(size_t(s.Length), s.Wide));
}

const char16_t* TOVStringList::WideCopy(const TLineSlot& s) const {
  auto known = FWideCopies.find(s.Text);
  if (known != FWideCopies.end()) return known->second;
  auto* copy = reinterpret_cast<char16_t*>(FCopies.Alloc(size_t(s.Length) + 1));
  WidenBytes(static_cast<const uint8_t*>(s.Text), size_t(s.Length), copy);
  copy[s.Length] = 0;
  try {
    FWideCopies.emplace(s.Text, copy);
  } catch (...) {
    FCopies.Release(reinterpret_cast<const uint16_t*>(copy), size_t(s.Length) + 1);
    throw EOutOfMemory();
  }
  return copy;
}

TOVStringList::TLineSlot TOVStringList::MakeLine(std::u16string_view s, void* AObject, bool styled) {
  if (s.size() >= size_t(std::numeric_limits<int32_t>::max())) throw EOutOfMemory();
  const int32_t len = int32_t(s.size());
  const bool wide = !FitsBytes(s);
  void* text = AllocText(size_t(len), wide);
  if (wide) {
    if (len) std::memcpy(text, s.data(), size_t(len) * 2);
    static_cast<char16_t*>(text)[len] = 0;
  } else {
    auto* bytes = static_cast<uint8_t*>(text);
    for (int32_t i = 0; i < len; ++i) bytes[i] = uint8_t(s[size_t(i)]);
  }
  int16_t* styles = nullptr;
  if (styled && len) {
    try {
      styles = reinterpret_cast<int16_t*>(FStyles.Alloc(size_t(len)));
    } catch (...) {
      FTexts.Release(static_cast<uint16_t*>(text), TextRun(size_t(len), wide));
      throw;
    }
  }
  return {text, styles, AObject, len, wide};
}

TOVStringList::TContent::~TContent() { std::free(Items); }

void TOVStringList::SwapContent(TContent& c) {
  std::swap(FItems, c.Items);
  std::swap(FCount, c.Count);
  std::swap(FCapacity, c.Capacity);
  FTexts.Swap(c.Texts);
  FStyles.Swap(c.Styles);
  FCopies.Swap(c.Copies);
  FWideCopies.swap(c.WideCopies);
  std::swap(FTextLoaded, c.TextLoaded);
  std::swap(FStylesWritten, c.StylesWritten);
  std::swap(FEncoding, c.Encoding);
  std::swap(FBigEndian, c.BigEndian);
  ++FEdits;
}

bool TOVStringList::DecodesInPlace() const {
  // The exact classes whose AddObject stores a line as AddDecoded does;
  // looked up once per list (its class never changes after construction),
  // with what a decoded line needs of them.
  if (FInPlace < 0) {
    const std::type_info& t = typeid(*this);
    const bool plain = t == typeid(TOVStringList) || t == typeid(TOVSynStringList);
    FInPlace = plain || t == typeid(TOVHashedStringList);
    FQuietWhileUpdating = plain;
    FStyledLines = GetStyled();
  }
  return FInPlace;
}

void* TOVStringList::Room(size_t maxUnits, bool wide) {
  if (maxUnits >= size_t(std::numeric_limits<int32_t>::max())) throw EOutOfMemory();
  FRoomRun = TextRun(maxUnits, wide);
  FRoomWide = wide;
  if (!DecodesInPlace()) {
    // A derived class gets the line through Add: a byte line is written at
    // the start of the copy and widened in place (AddRoomLine).
    FRoomCopy.resize(maxUnits);
    return FRoom = FRoomCopy.data();
  }
  if (FCount == FCapacity) Grow();
  return FRoom = FTexts.Alloc(TextRun(maxUnits, wide));
}

char16_t* TOVStringList::LineRoom(size_t maxUnits) { return static_cast<char16_t*>(Room(maxUnits, true)); }

uint8_t* TOVStringList::ByteLineRoom(size_t maxUnits) { return static_cast<uint8_t*>(Room(maxUnits, false)); }

void TOVStringList::AddDecoded(size_t units) { AddRoomLine(units, true); }

void TOVStringList::AddDecodedBytes(size_t units) { AddRoomLine(units, false); }

void TOVStringList::AddRoomLine(size_t units, bool wide) {
  void* text = std::exchange(FRoom, nullptr);
  if (text == FRoomCopy.data()) {
    if (!FRoomWide) {
      // The bytes were written at the start of the copy: widen from the back.
      auto* bytes = reinterpret_cast<const uint8_t*>(FRoomCopy.data());
      for (size_t i = units; i-- > 0;) FRoomCopy[i] = bytes[i];
    }
    Add(std::u16string_view(FRoomCopy.data(), units));
    return;
  }
  auto* run = static_cast<uint16_t*>(text);
  if (FRoomWide && !wide) {
    // Units written wide that all fit bytes: packed in place (each byte
    // lands at or before the unit it comes from).
    auto* bytes = static_cast<uint8_t*>(text);
    for (size_t i = 0; i < units; ++i) bytes[i] = uint8_t(run[i]);
  }
  FTexts.Trim(run, FRoomRun, TextRun(units, wide));
  if (wide) {
    static_cast<char16_t*>(text)[units] = 0;
  } else {
    auto* bytes = static_cast<uint8_t*>(text);
    bytes[units] = 0;
    if (units % 2 == 0) bytes[units + 1] = 0;  // the padding byte
  }
  const int32_t len = int32_t(units);
  int16_t* styles = nullptr;
  if (len && FStyledLines) {
    try {
      styles = reinterpret_cast<int16_t*>(FStyles.Alloc(units));
    } catch (...) {
      FTexts.Release(run, TextRun(units, wide));
      throw;
    }
  }
  FItems[FCount++] = {text, styles, nullptr, len, wide};
  // The plain classes' Changed does nothing while updating (a load is one
  // update): the call per line is saved.
  if (FUpdateCount == 0 || !FQuietWhileUpdating) Changed();
}

void TOVStringList::StoreLine(int32_t index, std::u16string_view s, void* AObject, bool styled) {
  if (FCount == FCapacity) Grow();
  TLineSlot line = MakeLine(s, AObject, styled);
  if (index < FCount) {
    std::memmove(FItems + index + 1, FItems + index, size_t(FCount - index) * sizeof(TLineSlot));
    ++FEdits;
  }
  FItems[index] = line;
  ++FCount;
}

void TOVStringList::ReplaceLine(int32_t index, std::u16string_view s, bool styled) {
  // The new text is stored first, so that a failed allocation keeps the line.
  TLineSlot line = MakeLine(s, FItems[index].Object, styled);
  ReleaseLine(index);
  FItems[index] = line;
}

void TOVStringList::ReleaseLine(int32_t index) {
  TLineSlot& s = FItems[index];
  ReleaseText(s);
  if (s.Styles) FStyles.Release(reinterpret_cast<const uint16_t*>(s.Styles), size_t(s.Length));
  s.Text = u"";
  s.Styles = nullptr;
  s.Length = 0;
  s.Wide = true;
  ++FEdits;
}

void TOVStringList::RemoveSlot(int32_t index) {
  --FCount;
  if (index < FCount) std::memmove(FItems + index, FItems + index + 1, size_t(FCount - index) * sizeof(TLineSlot));
  ++FEdits;
}

void TOVStringList::ReleaseAll() {
  FCount = 0;
  FStylesWritten = false;
  FTexts.Clear();
  FStyles.Clear();
  FWideCopies.clear();
  FCopies.Clear();
  ++FEdits;
}

// ---- Lines. -------------------------------------------------------------

int32_t TOVStringList::Add(std::u16string_view s) { return AddObject(s, nullptr); }

int32_t TOVStringList::AddObject(std::u16string_view s, void* AObject) {
  StoreLine(FCount, s, AObject, false);
  Changed();
  return FCount - 1;
}

void TOVStringList::Insert(int32_t index, std::u16string_view s) {
  CheckIndex(index, u"TOVStringList.Insert");
  StoreLine(index, s, nullptr, false);
  Changed();
}

void TOVStringList::Delete(int32_t index) {
  CheckIndex(index, u"TOVStringList.Delete");
  ReleaseLine(index);
  RemoveSlot(index);
  Changed();
}

void TOVStringList::Set(int32_t index, std::u16string_view s) {
  CheckIndex(index, u"TOVStringList.Set");
  ReplaceLine(index, s, false);
  Changed();
}

void TOVStringList::Clear() {
  ReleaseAll();
  SetCapacity(0);
  Changed();
}

void* TOVStringList::GetObject(int32_t index) const {
  CheckIndex(index, u"TOVStringList.GetObject");
  return FItems[index].Object;
}

void TOVStringList::SetObject(int32_t index, void* AObject) {
  CheckIndex(index, u"TOVStringList.SetObject");
  FItems[index].Object = AObject;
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

void TOVStringList::ExchangeItems(int32_t i, int32_t j) {
  std::swap(FItems[i], FItems[j]);
  ++FEdits;
}

void TOVStringList::QuickSort(int32_t l, int32_t r) {
  // Hoare partitioning around the middle line; recursion on the left part,
  // iteration on the right. Only slots move, so the pivot's text stays put.
  int32_t i;
  do {
    i = l;
    int32_t j = r;
    std::u16string_view p = GetView(int32_t((int64_t(l) + r) / 2));
    do {
      while (CompareText(GetView(i), p) < 0) ++i;
      while (CompareText(GetView(j), p) > 0) --j;
      if (i <= j) {
        ExchangeItems(i, j);
        ++i;
        --j;
      }
    } while (i <= j);
    if (l < j) QuickSort(l, j);
    l = i;
  } while (i < r);
}

void TOVStringList::Sort() {
  if (FCount <= 0) return;
  QuickSort(0, FCount - 1);
  Changed();
}

void TOVStringList::SetSorted(bool value) {
  if (value == FSorted) return;
  FSorted = value;
  if (value && FCount > 0) QuickSort(0, FCount - 1);
}

int32_t TOVStringList::IndexOf(std::u16string_view s) {
  if (!FSorted) {
    std::u16string scratch;
    for (int32_t i = 0; i < FCount; ++i)
      if (GetLength(i) == int32_t(s.size()) && GetView(i, scratch) == s)
        return i;  // the case-sensitive order is 0 only for identical texts
    return -1;
  }
  int32_t lo = 0, hi = FCount - 1;
  while (lo <= hi) {
    int32_t mid = int32_t((int64_t(lo) + hi) / 2);
    int c = FCaseSensitive ? CompareText(GetView(mid), s) : CompareTextI(GetView(mid), s);
    if (c == 0) return mid;
    if (c > 0) hi = mid - 1;
    else lo = mid + 1;
  }
  return -1;
}

// ---- Copying. -----------------------------------------------------------

void TOVStringList::AddStrings(const TOVStringList& strings) {
  BeginUpdate();
  try {
    // Counted first, so that adding a list to itself doubles it once.
    const int32_t n = strings.FCount;
    std::u16string scratch;
    for (int32_t i = 0; i < n; ++i) AddObject(strings.GetView(i, scratch), strings.FItems[i].Object);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TOVStringList::Assign(const TOVStringList& source) {
  if (std::u16string_view(source.ClassName()) != u"TOVStringList")
    throw EConvertError(source.ClassName(), ClassName());
  if (&source == this) return;  // clearing first would lose the lines
  BeginUpdate();
  try {
    Clear();
    FDelimiter = source.FDelimiter;
    FCaseSensitive = source.FCaseSensitive;
    FSorted = source.FSorted;
    AddStrings(source);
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
    const TLineText t = GetText(i);
    if (t.Wide) out.append(t.Units(), t.size());
    else out.append(t.Bytes(), t.Bytes() + t.size());
  }
  return out;
}

void TOVStringList::SetDelimitedText(std::u16string_view value) {
  if (FDelimiter == 0) return;
  const uint8_t d = uint8_t(FDelimiter);
  // Only 7-bit delimiters split; others match no unit.
  const char16_t delim = d < 0x80 ? char16_t(d) : char16_t(0);
  auto isSeparator = [delim](char16_t c) { return c == u'\n' || c == u'\r' || (delim && c == delim); };
  // The text ends at its first zero unit, as a zero-terminated text would.
  size_t end = value.find(u'\0');
  if (end == std::u16string_view::npos) end = value.size();
  BeginUpdate();
  try {
    Clear();
    size_t i = 0;
    while (i < end) {
      size_t start = i;
      while (i < end && !isSeparator(value[i])) ++i;
      Add(value.substr(start, i - start));  // items of any length are kept whole
      while (i < end && isSeparator(value[i])) ++i;
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

}  // namespace orvel
