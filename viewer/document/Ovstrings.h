#pragma once
// The document: an ordered list of wide (UTF-16) lines with one unowned
// object pointer each (TOVStringList), the decoders that fill it from a file,
// a styled variant with one 16-bit style ID per character (TOVSynStringList)
// and a hashed variant whose IndexOf answers through a hash table
// (TOVHashedStringList, TOVStringHash).
//
// Line texts live in block arenas, not in one heap block per line: a text
// keeps its address until its line is replaced or removed, and removing a
// line only drops its slot (a block is released once none of its texts is
// in use). Every stored text is zero-terminated and its length is kept
// beside it, so GetLength is one load. A line whose units all lie below
// 0x100 is stored one byte a unit (LineText.h); GetText gives any line as
// stored, GetView with a scratch buffer gives it as UTF-16 without
// changing the list, and Get gives a lasting UTF-16 copy.
//
// The list's own code calls its overridable operations through the vtable
// (Add calls AddObject, Grow calls SetCapacity, Clear calls SetCapacity and
// Changed), so that an override is honoured everywhere. The decoders write
// each line straight into its place (LineRoom, AddDecoded), which does what
// Add does for this list and the styled list.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Errors.h"
#include "platform/Progress.h"
#include "viewer/document/LineText.h"
#include "viewer/document/UnitArena.h"

namespace orvel {

// The encoding of a text file; the numbers are also the tags of the main
// window's encoding menu items. As an argument of LoadFromFile any value
// other than 0, 2 and 3 means teAscii.
enum TOVTextEncoding : uint8_t {
  teAuto = 0,     // detect
  teAscii = 1,    // the ANSI code page (platform/CodePage.h)
  teUnicode = 2,  // UTF-16 (little-endian; big-endian after an FE FF mark or when so detected)
  teUtf8 = 3,
};

enum class TCompression : uint8_t;  // ByteSource.h

// Files above this size are loaded only after the user agrees.
constexpr int64_t kLargeFileSize = 104857600;  // 100 MiB
// Caps the memory a load plans for below what the system has available
// (0: no cap beyond that).
void SetLoadMemoryLimit(uint64_t bytes);
// The memory a load may plan for: what the system can give now without
// swapping (MemAvailable), capped by SetLoadMemoryLimit.
uint64_t LoadMemoryBudget();

class TOVStringList {
 public:
  using TNotifyEvent = std::function<void(TOVStringList* sender)>;

  TOVStringList();
  virtual ~TOVStringList();
  TOVStringList(const TOVStringList&) = delete;
  TOVStringList& operator=(const TOVStringList&) = delete;

  // The exact class, for the rules of Assign and AddStrings.
  virtual const char16_t* ClassName() const { return u"TOVStringList"; }

  // ---- Overridable operations. ----------------------------------------
  // Copies a list of exactly the class TOVStringList (texts, objects,
  // Delimiter, CaseSensitive, Sorted); any other class throws EConvertError.
  virtual void Assign(const TOVStringList& source);
  // Does nothing while updating; else re-sorts a sorted list, calls
  // OnChange and clears TextLoaded.
  virtual void Changed();
  // Resizes the slot array; throws EOutOfMemory (Capacity unchanged).
  virtual void SetCapacity(int32_t newCapacity);
  virtual int32_t Add(std::u16string_view s);
  virtual int32_t AddObject(std::u16string_view s, void* AObject);
  virtual void Clear();
  virtual void Delete(int32_t index);
  // Sorted: binary search (case rule from CaseSensitive). Unsorted: the
  // first line equal in code units. -1 when none.
  virtual int32_t IndexOf(std::u16string_view s);
  // 0 <= index < Count only (appending is Add).
  virtual void Insert(int32_t index, std::u16string_view s);
  virtual void AddStrings(const TOVStringList& strings);
  // Reads and decodes a whole file with the given or the detected encoding
  // (TextFile.cpp), asking first about files above kLargeFileSize. A file
  // that cannot be opened or a declined question leave the list as it was,
  // without a word. A document that would not fit the available memory
  // (judged from the size first, then from the lines as they are stored)
  // throws EOutOfMemory with nothing loaded. With progress, the bytes
  // decoded are reported as the load goes; when it answers stop, the load
  // ends and the list is as it was before (lines, Encoding, BigEndian,
  // TextLoaded), and false is returned. True otherwise.
  virtual bool LoadFromFile(const std::string& fileName, TOVTextEncoding encoding = teAuto,
                            IProgress* progress = nullptr);
  // Writes every line as UTF-16LE followed by one LF unit; silent on failure.
  virtual void SaveToFile(const std::string& fileName);
  // Replaces a line's text, keeping its object. (Virtual so that the styled
  // list can give the new text a style array of its length.)
  virtual void Set(int32_t index, std::u16string_view s);

  // Zero-terminated forms of the slots above; a null text is an empty line.
  int32_t Add(const char16_t* s) { return Add(View(s)); }
  int32_t AddObject(const char16_t* s, void* AObject) { return AddObject(View(s), AObject); }
  int32_t IndexOf(const char16_t* s) { return IndexOf(View(s)); }
  void Insert(int32_t index, const char16_t* s) { Insert(index, View(s)); }
  void Set(int32_t index, const char16_t* s) { Set(index, View(s)); }

  // ---- Lines. --------------------------------------------------------
  // The line as UTF-16 (zero-terminated), valid until that line is replaced
  // or removed. A line stored as bytes gets a UTF-16 copy kept beside it for
  // as long: this is the one const call that changes the list, so readers
  // on other threads, and readers of many lines, use GetText or the scratch
  // form of GetView instead. Range-checked, as are all indexed accessors.
  const char16_t* Get(int32_t index) const {
    CheckIndex(index, u"TOVStringList.Get");
    const TLineSlot& s = FItems[index];
    return s.Wide ? static_cast<const char16_t*>(s.Text) : WideCopy(s);
  }
  int32_t GetLength(int32_t index) const {
    CheckIndex(index, u"TOVStringList.GetLength");
    return FItems[index].Length;
  }
  std::u16string_view GetView(int32_t index) const { return {Get(index), size_t(GetLength(index))}; }
  // The line as stored, valid until that line is replaced or removed.
  TLineText GetText(int32_t index) const {
    CheckIndex(index, u"TOVStringList.GetText");
    const TLineSlot& s = FItems[index];
    return {s.Text, s.Length, s.Wide};
  }
  // The line as UTF-16: the stored units, or a line stored as bytes widened
  // into scratch (valid until scratch changes). Changes nothing in the list.
  std::u16string_view GetView(int32_t index, std::u16string& scratch) const { return GetText(index).Widen(scratch); }
  void* GetObject(int32_t index) const;
  void SetObject(int32_t index, void* AObject);

  int32_t GetCount() const { return FCount; }
  int32_t GetCapacity() const { return FCapacity; }
  // Grows with every change to a stored line, a removal, a move or a new
  // content (not with a line added at the end), for readers that keep
  // widened lines between calls.
  uint64_t GetEditCount() const { return FEdits; }

  // ---- Updates and notification. -------------------------------------
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  int32_t GetUpdateCount() const { return FUpdateCount; }
  bool GetUpdating() const { return FUpdateCount != 0; }
  TNotifyEvent OnChange;

  // True from a decoder's replacement of the whole text until the first
  // notification after it has been delivered.
  bool GetTextLoaded() const { return FTextLoaded; }
  // The encoding of the text last decoded (teAscii after construction).
  TOVTextEncoding GetEncoding() const { return FEncoding; }
  // Bytes of the file that the last LoadFromFile read (a followed file
  // grows on from there).
  int64_t GetLoadedBytes() const { return FLoadedBytes; }
  // Whether the UTF-16 text last decoded was read big-endian (after an FE FF
  // mark, or detected so without a mark).
  bool GetBigEndian() const { return FBigEndian; }

  // ---- Sorting and search. -------------------------------------------
  bool GetSorted() const { return FSorted; }
  void SetSorted(bool value);
  void Sort();
  // Sorts lines l..r in place (locale-aware, case-sensitive; not stable).
  void QuickSort(int32_t l, int32_t r);
  bool GetCaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool value) { FCaseSensitive = value; }

  // ---- Delimited text. -----------------------------------------------
  // Delimiter is an 8-bit character; 0 switches SetDelimitedText off and
  // only 1..127 split.
  char GetDelimiter() const { return FDelimiter; }
  void SetDelimiter(char value) { FDelimiter = value; }
  std::u16string GetDelimitedText() const;
  void SetDelimitedText(std::u16string_view value);

  // ---- Decoders. -----------------------------------------------------
  // Each replaces the whole content with the lines of the text (CR LF, LF
  // and CR end a line; a final break adds no empty line), sets Encoding
  // and TextLoaded, all inside one update. The text ends after size bytes;
  // size also decides whether a byte-order mark can be present. A zero byte
  // (unit) inside the text is stored as U+2400, so that nothing after it is
  // hidden.
  void SetTextStr(const char* bytes, int64_t size);
  void SetUnicodeTextStr(const char16_t* units, int64_t size);
  void SetUtf8TextStr(const char* bytes, int64_t size);
  // The automatic detection's test: the first non-ASCII character of the
  // zero-terminated text is a three-byte UTF-8 form of a character that the
  // ANSI code page writes with two high bytes.
  static bool LooksLikeUtf8(const char* text);

  // Grows the capacity by the growth rule (4, 16, or a quarter).
  void Grow();

  // ---- A line decoded in place (for the decoders). -------------------
  // Room for a new last line of up to maxUnits units; the decoder writes
  // the line's units there and keeps them with AddDecoded. Nothing else
  // may change the list in between. Throws EOutOfMemory.
  char16_t* LineRoom(size_t maxUnits);
  // Appends the first units units written into the room as a new line with
  // a null object. The three list classes here store the units where they
  // were written (a styled list gives them zeroed IDs); a class derived
  // from them gets them through Add, so that its overrides are honoured.
  void AddDecoded(size_t units);
  // The same for a line of units below 0x100 written one byte each.
  uint8_t* ByteLineRoom(size_t maxUnits);
  // Appends the first units units of either room as a line kept as bytes:
  // written one byte each into ByteLineRoom's, or as UTF-16 units that all
  // lie below 0x100 into LineRoom's (packed in place).
  void AddDecodedBytes(size_t units);

 protected:
  struct TLineSlot {
    const void* Text;  // zero-terminated; in FTexts; char16_t units or (!Wide) bytes
    int16_t* Styles;   // Length IDs in FStyles, or null (plain lists, empty lines)
    void* Object;
    int32_t Length;
    bool Wide;
  };

  static std::u16string_view View(const char16_t* s);
  // The context's length is taken only when it is thrown: a view made at
  // every call measured the text on each access in hot loops.
  void CheckIndex(int32_t index, const char16_t* context) const {
    if (uint32_t(index) >= uint32_t(FCount)) ThrowRangeError(context, index);
  }

  // Stores a copy of s with AObject at index (0..Count), moving the slots
  // from index up; grows when full. With styled the line gets a zeroed style
  // array of its length. No notification.
  void StoreLine(int32_t index, std::u16string_view s, void* AObject, bool styled);
  // Gives line index a copy of s (and, with styled, a zeroed style array),
  // keeping its object. No notification.
  void ReplaceLine(int32_t index, std::u16string_view s, bool styled);
  // Releases the line's text and style array (the slot stays).
  void ReleaseLine(int32_t index);
  // Removes slot index after ReleaseLine; no notification.
  void RemoveSlot(int32_t index);
  // Releases every line; Count 0; no notification.
  void ReleaseAll();
  TLineSlot& Slot(int32_t index) { return FItems[index]; }
  const TLineSlot& Slot(int32_t index) const { return FItems[index]; }

  // Whether every line carries style IDs (the styled list).
  virtual bool GetStyled() const { return false; }
  // Some style ID may be non-zero: set by every way of writing IDs, cleared
  // by ClearStyles. New lines always arrive with zeroed arrays, so the flag
  // goes with the lines when a load sets them aside.
  bool FStylesWritten = false;
  void SetTextLoaded(bool value) { FTextLoaded = value; }
  // LoadFromFile's path for a compressed file (fd open, format not None).
  bool LoadDecompressed(int fd, TCompression format, TOVTextEncoding encoding, IProgress* progress);
  void SetEncoding(TOVTextEncoding value) { FEncoding = value; }
  void SetBigEndian(bool value) { FBigEndian = value; }
  // The arena of the lines' style arrays (the styled list sets it aside).
  TUnitArena& StyleArena() { return FStyles; }

 private:
  friend class TOVTextLoader;
  friend class TAppendDecoder;  // records the encoding a followed text turns out to have
  void ExchangeItems(int32_t i, int32_t j);
  TLineSlot MakeLine(std::u16string_view s, void* AObject, bool styled);
  // Room in FTexts for a zero-terminated text of units units.
  void* AllocText(size_t units, bool wide);
  void ReleaseText(const TLineSlot& s);
  void* Room(size_t maxUnits, bool wide);
  void AddRoomLine(size_t units, bool wide);
  const char16_t* WideCopy(const TLineSlot& s) const;
  bool DecodesInPlace() const;

  TLineSlot* FItems = nullptr;
  int32_t FCapacity = 0;
  int32_t FCount = 0;
  int32_t FUpdateCount = 0;
  uint64_t FEdits = 0;
  bool FSorted = false;
  bool FTextLoaded = false;
  TOVTextEncoding FEncoding = teAscii;
  int64_t FLoadedBytes = 0;
  bool FBigEndian = false;
  char FDelimiter = ' ';
  bool FCaseSensitive = false;
  TUnitArena FTexts{false};
  TUnitArena FStyles{true};
  // Get's UTF-16 copies of lines stored as bytes, by stored text.
  mutable std::unordered_map<const void*, const char16_t*> FWideCopies;
  mutable TUnitArena FCopies{false};
  // The lines of a list, set aside while a load that may be cancelled
  // fills the list (SwapContent).
  struct TContent {
    TLineSlot* Items = nullptr;
    int32_t Count = 0, Capacity = 0;
    TUnitArena Texts{false}, Styles{true}, Copies{false};
    std::unordered_map<const void*, const char16_t*> WideCopies;
    bool TextLoaded = false, StylesWritten = false;
    TOVTextEncoding Encoding = teAscii;
    bool BigEndian = false;
    ~TContent();
  };
  void SwapContent(TContent& c);

  void* FRoom = nullptr;  // LineRoom's or ByteLineRoom's, until AddDecoded
  size_t FRoomRun = 0;    // arena units of the room
  bool FRoomWide = true;
  std::u16string FRoomCopy;                                        // the room of a derived class, which gets Add
  mutable int8_t FInPlace = -1;                                    // DecodesInPlace, once known
  mutable bool FQuietWhileUpdating = false, FStyledLines = false;  // known with it
};

// A TOVStringList in which every character also carries a 16-bit style ID
// (0 for every newly stored character). The highlighter writes the IDs, the
// viewer and the HTML export read them; no style operation notifies.
class TOVSynStringList : public TOVStringList {
 public:
  TOVSynStringList() = default;
  ~TOVSynStringList() override;

  const char16_t* ClassName() const override { return u"TOVSynStringList"; }

  // row is range-checked. A column outside the row reads 0 and is not
  // written, so that a wrong column can never touch another line's IDs.
  int16_t GetStyleID(int32_t row, int32_t col) const {
    CheckIndex(row, u"TOVSynStringList.GetStyleID");
    const TLineSlot& s = Slot(row);
    return uint32_t(col) < uint32_t(s.Length) ? s.Styles[col] : int16_t(0);
  }
  void SetStyleID(int32_t row, int32_t col, int16_t id) {
    CheckIndex(row, u"TOVSynStringList.SetStyleID(Row)");
    TLineSlot& s = Slot(row);
    if (uint32_t(col) < uint32_t(s.Length)) s.Styles[col] = id;
    FStylesWritten = true;
  }
  // The row's IDs, GetLength(row) of them (null for an empty row), for
  // callers that walk a whole row.
  const int16_t* GetStyles(int32_t row) const {
    CheckIndex(row, u"TOVSynStringList.GetStyles");
    return Slot(row).Styles;
  }
  int16_t* GetStylesForWrite(int32_t row) {
    CheckIndex(row, u"TOVSynStringList.GetStyles");
    FStylesWritten = true;
    return Slot(row).Styles;
  }
  // Every ID of every line back to 0. Costs nothing when no ID can have
  // been written since the lines were stored or last cleared (a list just
  // loaded), so that the first highlighting does not read every array.
  void ClearStyles();

  using TOVStringList::Add;
  using TOVStringList::AddObject;
  using TOVStringList::Insert;
  using TOVStringList::Set;

  // Also accepts a TOVSynStringList (texts, objects and IDs).
  void Assign(const TOVStringList& source) override;
  int32_t AddObject(std::u16string_view s, void* AObject) override;
  void Delete(int32_t index) override;
  void Insert(int32_t index, std::u16string_view s) override;
  // From a TOVSynStringList the IDs come along.
  void AddStrings(const TOVStringList& strings) override;
  // The new text gets a zeroed style array of its length.
  void Set(int32_t index, std::u16string_view s) override;

  // ---- Style arrays set aside (a highlighting run that may be stopped). --
  // The IDs of every line, kept while the lines carry fresh arrays.
  struct TStylesAside {
    TUnitArena Styles{true};
    std::vector<int16_t*> Rows;  // each line's kept array (null for empty lines)
    int32_t Count = 0;           // the lines they belong to
    uint64_t Edits = 0;
    bool Kept = false;     // false: no ID was written, all of them read 0
    bool Cleared = false;  // there was no memory to keep them: cleared
  };
  // Gives every line a fresh zeroed array and keeps the present ones in
  // aside (which must be new). Fresh arrays cost no memory until written;
  // when no ID can have been written, nothing is kept. Without the memory
  // to keep them, the IDs are cleared in place instead.
  void SetStylesAside(TStylesAside& aside);
  // Brings the kept IDs back, dropping the arrays given since (every ID is
  // 0 when nothing was kept). False, with every ID 0, when the lines have
  // changed since they were set aside or the IDs could not be kept. The
  // aside holds nothing afterwards; dropping it instead keeps the new IDs
  // and frees the old ones.
  bool RestoreStyles(TStylesAside& aside);

 private:
  bool GetStyled() const override { return true; }
};

// A chained hash of keys that are not copied: each key points at text owned
// by someone else (the hashed list's lines). Duplicates are allowed; the
// newest entry of a key is found first.
class TOVStringHash {
 public:
  explicit TOVStringHash(int32_t size);
  virtual ~TOVStringHash();
  TOVStringHash(const TOVStringHash&) = delete;
  TOVStringHash& operator=(const TOVStringHash&) = delete;

  struct THashItem {
    int32_t Next;  // index of the next node of the chain, -1 at its end
    int32_t Value;
    const char16_t* Key;
    int32_t KeyLength;
  };

  // Sum of (unit mod 127) over the key's units, upper-cased first when not
  // CaseSensitive. Keys of any length are hashed whole.
  virtual uint32_t Hash(std::u16string_view key) const;
  // key must stay valid while it is in the hash.
  void Add(std::u16string_view key, int32_t value);
  // The newest node whose key equals key (code units, or code units after
  // upper-casing when not CaseSensitive); null when none.
  const THashItem* Find(std::u16string_view key) const;
  int32_t ValueOf(std::u16string_view key) const {
    const THashItem* item = Find(key);
    return item ? item->Value : -1;
  }
  void Clear();

  int32_t GetSize() const { return FSize; }
  bool GetCaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool value) { FCaseSensitive = value; }

 private:
  int32_t FSize;
  bool FCaseSensitive = false;
  std::vector<int32_t> FBuckets;  // head node per bucket, -1 when empty
  std::vector<THashItem> FNodes;
};

// A TOVStringList whose IndexOf answers through a 256-bucket hash, rebuilt
// from all lines on the first look-up after any change. Among equal lines
// the highest index is found.
class TOVHashedStringList : public TOVStringList {
 public:
  TOVHashedStringList();
  ~TOVHashedStringList() override;

  const char16_t* ClassName() const override { return u"TOVHashedStringList"; }

  using TOVStringList::IndexOf;
  void Changed() override;
  int32_t IndexOf(std::u16string_view s) override;
  void Rebuild();
  bool GetValid() const { return FValid; }

 private:
  TOVStringHash FHash{256};
  bool FValid = false;
};

}  // namespace orvel
