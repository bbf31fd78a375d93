#pragma once
// The body of the exported HTML page: the buffer a page is built in, the
// span tags of the styles, the writer of one document line and of the
// whole body. A stretch of lines can be written on its own once the runs
// open at its start are known; ScanMarks finds what a stretch does to them
// without writing it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/export/HtmlExport.h"

namespace orvel {

class TAtomicFileWriter;
class TOVSynStringList;

// The page while it is built: a plain growing byte buffer, so that the
// per-character work is a store through a pointer. With a file to write,
// what has gathered goes to the file whenever a large piece follows, so a
// large page never sits in memory whole.
class TPageBuffer {
 public:
  TPageBuffer(TAtomicFileWriter* file = nullptr, const std::string* path = nullptr) : FFile(file), FPath(path) {}
  TPageBuffer(const TPageBuffer&) = delete;
  TPageBuffer& operator=(const TPageBuffer&) = delete;
  ~TPageBuffer();

  // Room for n more bytes; write them from the returned pointer, then
  // Commit the pointer past the last byte written.
  char* Room(size_t n) {
    if (FLen + n > FCap) Grow(FLen + n);
    return FData + FLen;
  }
  void Commit(char* end) { FLen = size_t(end - FData); }
  void Append(std::string_view s) {
    std::memcpy(Room(s.size()), s.data(), s.size());
    FLen += s.size();
  }
  void AddLine(std::string_view s) {
    Append(s);
    Append("\r\n");
  }
  std::string_view View() const { return {FData, FLen}; }
  size_t GetCapacity() const { return FCap; }
  // With a file, writes what has gathered to it and empties the buffer.
  void Flush();
  // Appends a large piece made elsewhere; with a file it goes to the file
  // directly, after what has gathered, instead of being copied first.
  void AppendLarge(std::string_view s);
  // Empties the buffer, keeping its memory for what comes next.
  void Clear() { FLen = 0; }

 private:
  void Grow(size_t need);
  TAtomicFileWriter* FFile;
  const std::string* FPath;
  char* FData = nullptr;
  size_t FLen = 0, FCap = 0;
};

// The opening tag of every style ID's span, and the longest of them.
// Tags up to kFixed bytes are copied as one fixed-size block (the page
// buffer always has that much room to spare), which is much cheaper than a
// copy of variable length.
class TSpanTags {
 public:
  static constexpr size_t kFixed = 64;

  void Add(const std::string& tag) {
    FOpen.push_back(Make(tag));
    FLongest = std::max(FLongest, tag.size());
  }
  size_t Longest() const { return std::max(FLongest, FNone.text.size()); }
  char* Put(char* out, int32_t id) const {
    const TTag& t = size_t(id) < FOpen.size() ? FOpen[size_t(id)] : FNone;
    if (t.text.size() > kFixed) {
      std::memcpy(out, t.text.data(), t.text.size());
    } else {
      std::memcpy(out, t.block, kFixed);
    }
    return out + t.text.size();
  }

 private:
  struct TTag {
    std::string text;
    char block[kFixed];
  };
  static TTag Make(const std::string& tag) {
    TTag t{tag, {}};
    std::memcpy(t.block, tag.data(), std::min(tag.size(), kFixed));
    return t;
  }
  std::vector<TTag> FOpen;
  TTag FNone = Make("<span class=\"\">");
  size_t FLongest = 0;
};

// Appends document line row to page: its text escaped, a span around each
// styled run and "<br>" CR LF. stack holds the IDs of the runs open so far
// (a run may span lines) and is kept up to date.
void WriteLine(TPageBuffer& page, const TOVSynStringList& lines, int32_t row, const TSpanTags& tags,
               std::vector<int32_t>& stack);

// What writing rows [first, last) does to the stack of open runs, whatever
// stack it starts on. Until the stretch's own runs are closed, a closing
// mark tests the run open on top of the incoming stack, closing it when it
// has that ID: those IDs are Closes, in order. The stretch's own runs still
// open at its end are Opens.
struct TMarkEffect {
  std::vector<int32_t> Closes;
  std::vector<int32_t> Opens;
};
TMarkEffect ScanMarks(const TOVSynStringList& lines, int32_t first, int32_t last);
// The stack after a stretch with that effect, from the stack before it.
void ApplyMarks(const TMarkEffect& effect, std::vector<int32_t>& stack);

// Appends every line of lines to page, shared among threads as sharing
// says; the result is the same as WriteLine for each row in turn. With
// progress, told after each stretch the calling thread puts into the page
// and at the end; false when progress cancelled the body (the page is then
// incomplete).
bool WriteBody(TPageBuffer& page, const TOVSynStringList& lines, const TSpanTags& tags, TPageSharing sharing,
               const TExportProgress& progress = {});

}  // namespace orvel
