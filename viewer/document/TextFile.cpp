// TOVStringList's decoders and file operations.
//
// LoadFromFile reads the file in pieces and decodes each piece as it
// arrives, instead of holding the whole file and then the whole text: the
// peak memory of a load is the text's, not the text's plus the file's. The
// result is the same as decoding the whole file at once.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/sysinfo.h>
#include <unistd.h>

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/FileUtil.h"
#include "platform/PlatformUI.h"
#include "platform/StringTable.h"
#include "viewer/document/CompressedLoad.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/document/TextDecoding.h"

namespace orvel {

using decode::TCodec;

namespace {

// What a stored document costs, as a load plans it. A byte of the file
// becomes up to one UTF-16 unit: no text costs less than its file (UTF-8
// Korean, three bytes to a unit, costs 4/3 of it with its style IDs), and
// most cost twice as much. Each line adds a slot in an array that doubles
// as it grows, and its terminator: a file of empty lines costs some sixty
// times its size.
constexpr double kLeastBytesPerFileByte = 1;
constexpr double kBytesPerFileByte = 2;
constexpr double kBytesPerLine = 64;

uint64_t gLoadMemoryLimit = 0;

}  // namespace

uint64_t LoadMemoryBudget() {
  uint64_t available = UINT64_MAX;
  std::string info;
  if (ReadWholeFile("/proc/meminfo", info)) {
    const size_t at = info.find("MemAvailable:");
    if (at != std::string::npos) available = std::strtoull(info.c_str() + at + 13, nullptr, 10) * 1024;
  }
  struct sysinfo si;
  if (available == UINT64_MAX && ::sysinfo(&si) == 0) available = (uint64_t(si.freeram) + si.bufferram) * si.mem_unit;
  return gLoadMemoryLimit ? std::min(available, gLoadMemoryLimit) : available;
}

void SetLoadMemoryLimit(uint64_t bytes) { gLoadMemoryLimit = bytes; }

class TOVTextLoader {
 public:
  // Replaces list's content with what body adds, inside one update; the
  // encoding that body leaves in encoding is recorded. The update ends, and
  // TextLoaded and Encoding are set, also when an exception passes. body
  // returns false when it was cancelled: then, with keep, the old content,
  // set aside meanwhile, comes back with its Encoding, BigEndian and
  // TextLoaded. Returns what body returned.
  template <class F>
  static bool Replace(TOVStringList& list, TOVTextEncoding encoding, bool keep, F&& body) {
    TOVStringList::TContent old;  // frees what it holds at the end: the old lines, or the cancelled ones
    bool done = true;
    auto finish = [&] {
      if (done) {
        list.SetTextLoaded(true);
        list.SetEncoding(encoding);
      }
      list.EndUpdate();
    };
    list.BeginUpdate();
    try {
      if (keep) list.SwapContent(old);
      list.Clear();
      list.SetBigEndian(false);
      done = body(encoding);
    } catch (...) {
      // A load that fails part-way loads nothing rather than a part.
      list.Clear();
      finish();
      throw;
    }
    if (!done && keep) {
      list.ReleaseAll();
      list.SwapContent(old);
    }
    finish();
    return done;
  }

  TOVTextLoader(TOVStringList& list, int fd, int64_t size, uint64_t budget, IProgress* progress)
      : FList(list), FFd(fd), FSize(size), FBudget(budget), FProgress(progress) {}
  // False when the progress said stop.
  bool Load(TOVTextEncoding encoding);

 private:
  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(FStore.get()); }
  size_t Held() const { return FEnd - FStart; }
  bool Fill(size_t atLeast);
  // Both may be stopped by the progress (FStopped then says so).
  TCodec DecideAnsiOrUtf8();
  bool RestIsUtf8(size_t from);
  void CheckBudget() const;

  static constexpr size_t kPiece = 1 << 18;

  // Reports the bytes decoded so far; false: stop.
  bool Report(int64_t done) { return !FProgress || FProgress->Report(std::min(done, FSize), FSize); }

  TOVStringList& FList;
  int FFd;
  int64_t FSize;
  uint64_t FBudget;  // bytes the whole document may take
  IProgress* FProgress;
  // The piece being decoded is [FStart, FEnd) of FStore; FStore is typed
  // as UTF-16 units so that UTF-16 text can be read in place, and a zero
  // always follows FEnd.
  std::unique_ptr<char16_t[]> FStore;
  size_t FCapacity = 0;  // bytes
  size_t FStart = 0, FEnd = 0;
  int64_t FRead = 0;  // bytes of the file read so far
  bool FEof = false;  // every byte up to the file's end is in FStore
  bool FStopped = false;
};

// Reads until at least atLeast bytes are held or the file ends. False on a
// read error.
bool TOVTextLoader::Fill(size_t atLeast) {
  if (FStart > 0) {
    std::memmove(FStore.get(), Bytes() + FStart, Held());
    FEnd -= FStart;
    FStart = 0;
  }
  size_t want = std::max(atLeast, kPiece);
  if (want > FCapacity) {
    size_t cap = std::max(want, FCapacity * 2);
    std::unique_ptr<char16_t[]> store(new (std::nothrow) char16_t[cap / 2 + 2]);
    if (!store) throw EOutOfMemory();
    if (FEnd) std::memcpy(store.get(), FStore.get(), FEnd);
    FStore = std::move(store);
    FCapacity = cap;
  }
  auto* out = reinterpret_cast<uint8_t*>(FStore.get());
  while (!FEof && FEnd < FCapacity) {
    size_t ask = size_t(std::min<int64_t>(int64_t(FCapacity - FEnd), FSize - FRead));
    ssize_t got = ask ? ::read(FFd, out + FEnd, ask) : 0;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) {
      FEof = true;
      break;
    }
    FEnd += size_t(got);
    FRead += got;
    if (FEnd >= atLeast && FEnd >= kPiece) break;
  }
  out[FEnd] = out[FEnd + 1] = 0;
  return true;
}

// The first line that is not plain ASCII starts at FStart: LooksLikeUtf8
// decides, then whether the text from there on is UTF-8 as a whole.
TCodec TOVTextLoader::DecideAnsiOrUtf8() {
  size_t high = 0;
  while (Bytes()[FStart + high] < 0x80) ++high;
  if (Held() < high + 3 && !FEof) Fill(high + 3);
  if (TOVStringList::LooksLikeUtf8(reinterpret_cast<const char*>(Bytes() + FStart))) return TCodec::Utf8;
  return RestIsUtf8(FStart + high) ? TCodec::Utf8 : TCodec::Ansi;
}

// Whether the text from byte from of the piece to the file's end is
// well-formed UTF-8. The part of the file not yet read is checked with
// positioned reads, leaving the reading where it is. Between pieces the
// progress is asked as the decoding asks it (nothing more is decoded
// meanwhile, so the bytes decoded are reported again); told to stop, the
// check ends with FStopped set.
bool TOVTextLoader::RestIsUtf8(size_t from) {
  // Checks len bytes of p that may end in a cut sequence; false when bad.
  bool bad = false;
  auto check = [&bad](const uint8_t* p, size_t len, bool last) {
    size_t done = decode::CheckUtf8(p, len, bad);
    return bad || (last && done < len) ? SIZE_MAX : len - done;
  };
  size_t carry = check(Bytes() + from, FEnd - from, FEof);
  if (carry == SIZE_MAX) return false;
  if (FEof) return true;
  std::vector<uint8_t> piece(kPiece + 4);
  std::memcpy(piece.data(), Bytes() + FEnd - carry, carry);
  for (int64_t at = FRead; at < FSize;) {
    if (!Report(FRead - int64_t(Held()))) {
      FStopped = true;
      return false;
    }
    ssize_t got = ::pread(FFd, piece.data() + carry, size_t(std::min<int64_t>(kPiece, FSize - at)), at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    at += got;
    const size_t len = carry + size_t(got);
    const bool last = at >= FSize;
    size_t rest = check(piece.data(), len, last);
    if (rest == SIZE_MAX) return false;
    if (last) return true;
    std::memmove(piece.data(), piece.data() + len - rest, rest);
    carry = rest;
  }
  return carry == 0;
}

// The lines so far tell what the rest of the file will cost: a document
// that would not fit the memory at hand fails as an allocation fails, early
// and with everything given back, not after it has pushed the system into
// swap.
void TOVTextLoader::CheckBudget() const {
  const double decoded = double(FRead) - double(Held());
  if (decoded <= 0) return;
  const double perByte = double(FList.GetCount()) * kBytesPerLine / decoded + kBytesPerFileByte;
  if (perByte * double(FSize) > double(FBudget)) throw EOutOfMemory();
}

bool TOVTextLoader::Load(TOVTextEncoding encoding) {
  if (!Fill(4)) return true;  // nothing changed yet: as for an unreadable file
  const uint8_t* b = Bytes();
  TCodec codec;
  TOVTextEncoding result;
  size_t skip = 0;
  // The marks are judged by the file's size, but never past what was read
  // (the file may have shrunk since its size was taken).
  const int64_t size = std::min<int64_t>(FSize, int64_t(FEnd));
  const bool utf16Mark = decode::HasUtf16Mark(b, size), utf8Mark = decode::HasUtf8Mark(b, size);
  if (encoding == teUnicode || (encoding == teAuto && utf16Mark)) {
    codec = utf16Mark && b[0] == 0xFE ? TCodec::Utf16BE : TCodec::Utf16LE;
    skip = utf16Mark ? 2 : 0;
    result = teUnicode;
  } else if (encoding == teUtf8 || (encoding == teAuto && utf8Mark)) {
    codec = TCodec::Utf8;
    skip = utf8Mark ? 3 : 0;
    result = teUtf8;
  } else if (bool bigEndian;
             encoding == teAuto && decode::LooksLikeUtf16(b, std::min(FEnd, decode::kUtf16Window),
                                                          FEof && FEnd <= decode::kUtf16Window, bigEndian)) {
    codec = bigEndian ? TCodec::Utf16BE : TCodec::Utf16LE;
    result = teUnicode;
  } else {
    // Detection waits for the first line that is not plain ASCII: up to
    // there every decoder gives the same lines.
    codec = encoding == teAuto ? TCodec::AsciiOnly : TCodec::Ansi;
    result = teAscii;
  }
  const bool done = Replace(FList, result, FProgress != nullptr, [&](TOVTextEncoding& detected) {
    if (!Report(0)) return false;
    FList.SetBigEndian(codec == TCodec::Utf16BE);
    FStart += skip;
    for (;;) {
      const bool final = FEof;
      decode::TRun run = decode::AddLines(FList, codec, Bytes() + FStart, Held(), final);
      FStart += run.Consumed;
      if (run.High) {
        codec = DecideAnsiOrUtf8();
        if (FStopped) return false;
        detected = codec == TCodec::Utf8 ? teUtf8 : teAscii;
        continue;
      }
      if (final) break;
      CheckBudget();
      if (!Report(FRead - int64_t(Held()))) return false;
      // A read error part-way keeps the lines read so far.
      if (!Fill(Held() + 1)) break;
    }
    return Report(FSize);
  });
  if (done) FList.FLoadedBytes = FRead;
  return done;
}

// ---- TOVStringList's side. ----------------------------------------------

namespace {

// Files under /proc and some FUSE files report a size of 0 but give bytes
// when read: their size is what one reading to the end finds. The reading
// then starts again at the beginning; -1 when that cannot be done.
int64_t SizeByReading(int fd) {
  char buf[65536];
  int64_t size = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    size += got;
  }
  return size == 0 || ::lseek(fd, 0, SEEK_SET) == 0 ? size : -1;
}

size_t TextSize(const void* p, int64_t size) { return p && size > 0 ? size_t(size) : 0; }

}  // namespace

bool TOVStringList::LoadFromFile(const std::string& fileName, TOVTextEncoding encoding, IProgress* progress) {
  // Only regular files are read, opened without waiting (a FIFO never
  // hangs the open).
  int64_t reported = 0;
  int fd = OpenRegularFile(fileName, &reported);
  if (fd < 0) return true;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  BusyCursor busy;
  if (TCompression format = CompressionOfFile(fd); format != TCompression::None) {
    return LoadDecompressed(fd, format, encoding, progress);
  }
  const int64_t size = reported > 0 ? reported : SizeByReading(fd);
  if (size < 0) return true;
  if (size > kLargeFileSize && !PlatformUI().AskYesNo(LoadStr(1502), LoadStr(1504), MsgIcon::Information))
    return true;
  // Before anything changes: the text alone would not fit.
  const uint64_t budget = LoadMemoryBudget();
  if (double(size) * kLeastBytesPerFileByte > double(budget)) throw EOutOfMemory();
  return TOVTextLoader(*this, fd, size, budget, progress).Load(encoding);
}

// A compressed file is loaded as the text it holds (CompressedLoad.h); a
// stream that breaks off shows what came before it, and says so.
bool TOVStringList::LoadDecompressed(int fd, TCompression format, TOVTextEncoding encoding, IProgress* progress) {
  TDecompressedFile text = DecompressToMemory(fd, format);
  if (text.Fd < 0) return true;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{text.Fd};
  if (!TOVTextLoader(*this, text.Fd, text.Size, LoadMemoryBudget(), progress).Load(encoding)) return false;
  if (text.Damaged) PlatformUI().ShowMessage(LoadStr(1510), LoadStr(1505), MsgIcon::Warning);
  return true;
}

void TOVStringList::SetTextStr(const char* bytes, int64_t size) {
  TOVTextLoader::Replace(*this, teAscii, false, [&](TOVTextEncoding&) {
    decode::AddLines(*this, TCodec::Ansi, reinterpret_cast<const uint8_t*>(bytes), TextSize(bytes, size), true);
    return true;
  });
}

void TOVStringList::SetUtf8TextStr(const char* bytes, int64_t size) {
  TOVTextLoader::Replace(*this, teUtf8, false, [&](TOVTextEncoding&) {
    auto* p = reinterpret_cast<const uint8_t*>(bytes);
    size_t n = TextSize(bytes, size);
    size_t skip = n && decode::HasUtf8Mark(p, size) ? 3 : 0;
    decode::AddLines(*this, TCodec::Utf8, p + skip, n - skip, true);
    return true;
  });
}

void TOVStringList::SetUnicodeTextStr(const char16_t* units, int64_t size) {
  TOVTextLoader::Replace(*this, teUnicode, false, [&](TOVTextEncoding&) {
    auto* p = reinterpret_cast<const uint8_t*>(units);
    size_t n = TextSize(units, size);
    bool mark = n && decode::HasUtf16Mark(p, size);
    TCodec codec = mark && p[0] == 0xFE ? TCodec::Utf16BE : TCodec::Utf16LE;
    SetBigEndian(codec == TCodec::Utf16BE);
    decode::AddLines(*this, codec, p + (mark ? 2 : 0), n - (mark ? 2 : 0), true);
    return true;
  });
}

bool TOVStringList::LooksLikeUtf8(const char* text) {
  if (!text) return false;
  auto* p = reinterpret_cast<const uint8_t*>(text);
  const size_t n = std::strlen(text);
  size_t i = 0;
  while (i < n && p[i] < 0x80) ++i;
  if (i == n || n - i - 1 < 2) return false;
  if ((p[i] & 0xF0) != 0xE0 || (p[i + 1] & 0xC0) != 0x80 || (p[i + 2] & 0xC0) != 0x80) return false;
  const char16_t c = char16_t((p[i] & 0x0F) << 12 | (p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F));
  uint16_t code;
  return AnsiCodeOf(c, code) == 2 && (code >> 8) >= 0x80 && (code & 0xFF) >= 0x80;
}

void TOVStringList::SaveToFile(const std::string& fileName) {
  std::string bytes;
  size_t total = 0;
  for (int32_t i = 0; i < GetCount(); ++i) total += (size_t(Slot(i).Length) + 1) * 2;
  bytes.reserve(total);
  for (int32_t i = 0; i < GetCount(); ++i) {
    const TLineText s = GetText(i);
    for (int32_t j = 0; j <= s.Length; ++j) {
      const char16_t u = j < s.Length ? s[size_t(j)] : u'\n';
      bytes.push_back(char(u & 0xFF));
      bytes.push_back(char(u >> 8));
    }
  }
  WriteFileAtomic(fileName, bytes);
}

}  // namespace orvel
