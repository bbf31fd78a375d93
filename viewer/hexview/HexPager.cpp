#include "viewer/hexview/HexPager.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/FileUtil.h"

namespace orvel {
namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
// Above this the vertical bar is scaled; a power of two below INT32_MAX.
constexpr int32_t kScaledBarMaximum = 1 << 30;

bool PathExists(const std::string& name) {
  struct stat st;
  return !name.empty() && ::stat(name.c_str(), &st) == 0;
}

// Opens a regular file for reading; -1 for anything else.
int OpenRegular(const std::string& name, uint64_t* size) {
  int64_t reported = 0;
  const int fd = OpenRegularFile(name, &reported);
  if (fd >= 0 && size) *size = uint64_t(reported);
  return fd;
}

}  // namespace

int64_t HexRowCount(uint64_t size) { return int64_t(size / kHexRowBytes + (size % kHexRowBytes ? 1 : 0)); }

int32_t HexOffsetDigits(uint64_t size) {
  int32_t digits = 0;
  for (uint64_t s = size; s; s >>= 4) ++digits;
  return std::max(digits, kHexMinOffsetDigits);
}

std::u16string HexOffsetText(uint64_t offset, int32_t digits) {
  std::u16string s(size_t(digits), u'0');
  for (int32_t i = digits - 1; i >= 0 && offset; --i, offset >>= 4) s[size_t(i)] = kHexDigits[offset & 15];
  s += u"h:";
  return s;
}

std::u16string HexByteText(uint8_t b) { return {kHexDigits[b >> 4], kHexDigits[b & 15]}; }

std::u16string HexCharText(const uint8_t* bytes, int32_t n) {
  unsigned char shown[kHexRowBytes];
  const int32_t count = std::clamp(n, 0, kHexRowBytes);
  for (int32_t i = 0; i < count; ++i) shown[i] = bytes[i] <= 32 ? '.' : bytes[i];
  char16_t units[kHexRowBytes];
  return std::u16string(units, AnsiDecode(shown, size_t(count), units));
}

int32_t HexBarMaximum(int64_t maxTop) {
  if (maxTop <= 0) return 0;
  return maxTop <= INT32_MAX ? int32_t(maxTop) : kScaledBarMaximum;
}

int32_t HexBarPosition(int64_t row, int64_t maxTop) {
  row = std::clamp<int64_t>(row, 0, std::max<int64_t>(maxTop, 0));
  if (maxTop <= INT32_MAX) return int32_t(row);
  return int32_t((unsigned __int128)row * kScaledBarMaximum / uint64_t(maxTop));
}

int64_t HexRowOfBarPosition(int32_t pos, int64_t maxTop) {
  if (maxTop <= INT32_MAX) return pos;
  pos = std::clamp(pos, 0, kScaledBarMaximum);
  return int64_t((unsigned __int128)pos * uint64_t(maxTop) / kScaledBarMaximum);
}

bool THexPager::Open(const std::string& name) {
  if (!PathExists(name)) return false;
  FFileName = name;
  uint64_t size = FFileSize;
  int fd = OpenRegular(name, &size);
  if (fd >= 0) {
    ::close(fd);
    FFileSize = size;
  }
  FRowCount = HexRowCount(FFileSize);
  FTopIndex = 0;
  return true;
}

void THexPager::Close() {
  SetPageBufferSize(0);
  FTopIndex = -1;
  FFileName.clear();
  FRowCount = 0;
  FFileSize = 0;
}

void THexPager::SetPageBufferSize(int32_t rows) {
  const int64_t size = int64_t(std::max(rows, 0)) * kHexRowBytes;
  if (size == FPageBufferSize) return;
  FPageBuffer.reset();
  FPageBufferSize = 0;
  if (size == 0) return;
  FPageBuffer.reset(new (std::nothrow) uint8_t[size_t(size)]);
  if (!FPageBuffer) throw EOutOfMemory();
  std::memset(FPageBuffer.get(), 0, size_t(size));
  FPageBufferSize = size;
}

int64_t THexPager::GetMaxTopIndex() const {
  // A page of no rows (a window with no room) still counts as one row, so
  // the top row never passes the last row.
  return std::max<int64_t>(FRowCount - std::max(FPageRows, 1), 0);
}

int64_t THexPager::ClampTopIndex(int64_t row) const { return std::clamp<int64_t>(row, 0, GetMaxTopIndex()); }

bool THexPager::TakeSize(uint64_t size) {
  if (size == FFileSize) return false;
  FFileSize = size;
  FRowCount = HexRowCount(size);
  FTopIndex = ClampTopIndex(FTopIndex);
  FResized = true;
  return true;
}

bool THexPager::ReadRows(int64_t fileRow, int32_t first, int32_t count) {
  if (FTopIndex < 0 || FPageRows <= 0 || !FPageBuffer) return false;
  int64_t reported = 0;
  int fd = OpenRegularFile(FFileName, &reported);
  if (fd < 0 && PathExists(FFileName)) return false;  // unreadable for now: the page stays
  // The file as it is now: another program may have grown, cut or removed
  // it since the last read. A new size rereads the whole page at the top
  // row, which it may have moved.
  const int32_t bufferRows = int32_t(FPageBufferSize / kHexRowBytes);
  if (TakeSize(fd < 0 ? 0 : uint64_t(reported))) {
    fileRow = FTopIndex;
    first = 0;
    count = FPageRows;
  } else if (uint64_t(FTopIndex) * kHexRowBytes >= FFileSize) {
    if (fd >= 0) ::close(fd);
    return false;  // still empty: nothing to read or draw
  }
  first = std::clamp(first, 0, bufferRows);
  count = std::clamp(count, 0, bufferRows - first);
  uint8_t* dst = FPageBuffer.get() + int64_t(first) * kHexRowBytes;
  const size_t want = size_t(count) * kHexRowBytes;
  size_t got = 0;
  if (fd >= 0) {
    const off_t at = off_t(fileRow * kHexRowBytes);
    if (uint64_t(at) < FFileSize) ++FReadCalls;
    while (got < want && uint64_t(at) < FFileSize) {
      ssize_t r = ::pread(fd, dst + got, want - got, at + off_t(got));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      got += size_t(r);
    }
    ::close(fd);
    // Cut while being read: the end is where the bytes stopped.
    if (got < want && uint64_t(at) + got < FFileSize) TakeSize(uint64_t(at) + got);
  }
  // Rows past the end hold no old bytes.
  std::memset(dst + got, 0, want - got);
  FRowsRead += int64_t((got + kHexRowBytes - 1) / kHexRowBytes);
  return true;
}

bool THexPager::TakeResized() { return std::exchange(FResized, false); }

bool THexPager::ReloadPage() { return ReadRows(FTopIndex, 0, FPageRows); }

void THexPager::ReloadRows(int32_t first, int32_t count) { ReadRows(FTopIndex + first, first, count); }

THexPager::TScroll THexPager::ScrollTo(int64_t row) {
  TScroll s;
  s.Old = s.New = FTopIndex;
  if (FTopIndex < 0) return s;  // no file: nothing to scroll
  FTopIndex = ClampTopIndex(row);
  s.New = FTopIndex;
  const int64_t rows = s.Rows();
  if (rows == 0) return s;
  if (rows >= FPageRows || FPageBufferSize < int64_t(FPageRows) * kHexRowBytes) {
    s.Kind = TScrollKind::Whole;
    s.Read = ReloadPage();
    return s;
  }
  s.Kind = TScrollKind::Partial;
  const int32_t c = int32_t(rows);
  uint8_t* buf = FPageBuffer.get();
  const size_t kept = size_t(FPageRows - c) * kHexRowBytes;
  const size_t shift = size_t(c) * kHexRowBytes;
  if (s.Old < s.New) {
    std::memmove(buf, buf + shift, kept);
    ReloadRows(FPageRows - c, c);
  } else {
    std::memmove(buf + shift, buf, kept);
    ReloadRows(0, c);
  }
  return s;
}

int32_t THexPager::RowLength(int32_t i) const {
  const uint64_t start = uint64_t(FTopIndex + i) * kHexRowBytes;
  if (FTopIndex < 0 || i < 0 || start >= FFileSize) return 0;
  return int32_t(std::min<uint64_t>(kHexRowBytes, FFileSize - start));
}

}  // namespace orvel
