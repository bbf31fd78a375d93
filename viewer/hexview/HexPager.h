#pragma once
// The paging core of the hex viewer: which file is shown, which rows of 16
// bytes are at the top, and a page buffer that holds exactly the visible
// rows. The file is opened and closed around every read, so no handle stays
// open, and memory is bounded by the window whatever the file's size.
// Offsets and sizes are 64-bit.
#include <cstdint>
#include <memory>
#include <string>

namespace orvel {

constexpr int32_t kHexRowBytes = 16;
// Characters of the offset column for files below 4 GiB.
constexpr int32_t kHexMinOffsetDigits = 8;

// Rows of a file of size bytes: size / 16, plus one for a partial last row.
int64_t HexRowCount(uint64_t size);
// Hexadecimal digits of the offset column: as many as the size needs, at
// least 8 (so files of 4 GiB and more get a wider column).
int32_t HexOffsetDigits(uint64_t size);
// "0000001Ah:": the offset in upper-case hexadecimal, then "h:".
std::u16string HexOffsetText(uint64_t offset, int32_t digits);
// Two upper-case hexadecimal digits.
std::u16string HexByteText(uint8_t b);
// The character column of n bytes: each byte from 0 to 32 becomes '.', and
// the bytes are read as text in the ANSI code page (two adjacent high bytes
// may make one character).
std::u16string HexCharText(const uint8_t* bytes, int32_t n);

// Scroll bars hold 32-bit positions. Top rows up to INT32_MAX map one to
// one; beyond that (files past 32 GiB) the bar is scaled.
int32_t HexBarMaximum(int64_t maxTop);
int32_t HexBarPosition(int64_t row, int64_t maxTop);
int64_t HexRowOfBarPosition(int32_t pos, int64_t maxTop);

class THexPager {
 public:
  // How ScrollTo brought the page up to date.
  enum class TScrollKind {
    None,     // the top row did not move
    Partial,  // rows moved in the buffer; only the new rows were read
    Whole,    // the page was reread (or could not be read)
  };
  struct TScroll {
    int64_t Old = 0;
    int64_t New = 0;
    TScrollKind Kind = TScrollKind::None;
    bool Read = false;  // for Whole: the page was read and wants drawing
    int64_t Rows() const { return Old < New ? New - Old : Old - New; }
  };

  // Takes a file for display at row 0. False, with nothing changed, when no
  // file exists under the name. A file that exists but cannot be read keeps
  // the previous size (0 after Close).
  bool Open(const std::string& name);
  // No file: top row -1, no name, no rows; the buffer is freed.
  void Close();

  const std::string& GetFileName() const { return FFileName; }
  uint64_t GetFileSize() const { return FFileSize; }
  int64_t GetRowCount() const { return FRowCount; }
  int64_t GetTopIndex() const { return FTopIndex; }
  int32_t GetPageRows() const { return FPageRows; }
  int32_t GetOffsetDigits() const { return HexOffsetDigits(FFileSize); }

  void SetPageRows(int32_t rows) { FPageRows = rows < 0 ? 0 : rows; }
  bool HasPageBuffer() const { return FPageBuffer != nullptr; }
  int64_t GetPageBufferSize() const { return FPageBufferSize; }
  // Makes the buffer rows * 16 bytes (frees it for 0). Throws EOutOfMemory
  // (string 1501) when the memory cannot be had; the size is then 0.
  void SetPageBufferSize(int32_t rows);

  // The highest top row: the last full page at the top, 0 when the file fits.
  int64_t GetMaxTopIndex() const;
  int64_t ClampTopIndex(int64_t row) const;

  // Reads the page at the top row; true when it was read. Every read takes
  // the file's size anew (it may have grown, been cut or removed): rows past
  // the end are empty, and a new size rereads the whole page at the top row,
  // clamped to the new last page.
  bool ReloadPage();
  // Reads count rows into page rows first ... first + count - 1.
  void ReloadRows(int32_t first, int32_t count);
  // Moves the top row to row (clamped). Less than a page: the kept rows move
  // in the buffer and only the new rows are read; otherwise the page is
  // reread. Without a file nothing moves.
  TScroll ScrollTo(int64_t row);
  // Whether a read found a new file size since the last call (the scroll
  // range and the status want updating).
  bool TakeResized();

  // Page row i: its bytes, and how many of them lie inside the file (0 for
  // rows past the end).
  const uint8_t* RowBytes(int32_t i) const { return FPageBuffer.get() + int64_t(i) * kHexRowBytes; }
  int32_t RowLength(int32_t i) const;

  // How often the file was read and how many rows were read, since the
  // pager was made: what a scroll costs.
  int64_t GetReadCalls() const { return FReadCalls; }
  int64_t GetRowsRead() const { return FRowsRead; }

 private:
  // Reads count rows starting at file row fileRow into the buffer at page
  // row first; false when the file exists but cannot be opened.
  bool ReadRows(int64_t fileRow, int32_t first, int32_t count);
  // Takes a new file size; false when it is the known one.
  bool TakeSize(uint64_t size);

  std::string FFileName;
  uint64_t FFileSize = 0;
  int64_t FRowCount = 0;
  int64_t FTopIndex = -1;
  int32_t FPageRows = 0;
  std::unique_ptr<uint8_t[]> FPageBuffer;
  int64_t FPageBufferSize = 0;
  int64_t FReadCalls = 0;
  int64_t FRowsRead = 0;
  bool FResized = false;
};

}  // namespace orvel
