// The byte sources: a plain file, and the four decompressors, each a
// streaming decoder over the file read in pieces. Concatenated streams
// (`cat a.gz b.gz`, pigz, pbzip2, multi-frame zstd) are read on to the end.
#include <algorithm>
#include <bzlib.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <lzma.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>
#include <zstd.h>

#include "viewer/document/ByteSource.h"

namespace orvel {
namespace {

ssize_t ReadSome(int fd, uint8_t* out, size_t n) {
  for (;;) {
    ssize_t got = ::read(fd, out, n);
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

class TFileSource : public IByteSource {
 public:
  explicit TFileSource(int fd) : FFd(fd) {}
  ssize_t Read(uint8_t* out, size_t n) override { return ReadSome(FFd, out, n); }

 private:
  int FFd;
};

// What every decompressor shares: the compressed input, read a piece at a
// time. Step decodes from the input into [out, out + n) and reports what it
// consumed and produced; a stream that cannot go on (damaged, or the file
// ends inside it) stops the source with Damaged set.
class TDecompressor : public IByteSource {
 public:
  explicit TDecompressor(int fd) : FFd(fd), FIn(1 << 16) {}

  ssize_t Read(uint8_t* out, size_t n) override {
    size_t made = 0;
    while (made < n && !FDone) {
      if (!Refill()) return made ? ssize_t(made) : -1;
      size_t used = 0, produced = 0;
      const TStep step = Step(FIn.data() + FAt, FHave - FAt, out + made, n - made, used, produced);
      FAt += used;
      made += produced;
      if (step == TStep::Failed) {
        FDamaged = true;
        FDone = true;
      } else if (step == TStep::StreamEnd) {
        // Another stream may follow.
        if (!Refill()) return made ? ssize_t(made) : -1;
        if (FAt == FHave) FDone = true;
        else if (!Restart()) FDone = true;
      } else if (FEof && FAt == FHave && produced == 0) {
        // The file ended inside a stream.
        FDamaged = true;
        FDone = true;
      }
    }
    return ssize_t(made);
  }

 protected:
  enum class TStep { More, StreamEnd, Failed };
  virtual TStep Step(const uint8_t* in, size_t inN, uint8_t* out, size_t outN, size_t& used, size_t& produced) = 0;
  // Starts the next concatenated stream; false when that cannot be done.
  virtual bool Restart() = 0;

 private:
  // Reads more input once all read so far is used (until the file ends);
  // false on a read error.
  bool Refill() {
    if (FAt < FHave || FEof) return true;
    const ssize_t got = ReadSome(FFd, FIn.data(), FIn.size());
    if (got < 0) return false;
    FAt = 0;
    FHave = size_t(got);
    FEof = got == 0;
    return true;
  }

  int FFd;
  std::vector<uint8_t> FIn;
  size_t FAt = 0, FHave = 0;
  bool FEof = false, FDone = false;
};

class TGzipSource : public TDecompressor {
 public:
  explicit TGzipSource(int fd) : TDecompressor(fd) {
    FOk = inflateInit2(&FZ, 15 + 32) == Z_OK;  // gzip or zlib header
  }
  ~TGzipSource() override {
    if (FOk) inflateEnd(&FZ);
  }

 protected:
  TStep Step(const uint8_t* in, size_t inN, uint8_t* out, size_t outN, size_t& used, size_t& produced) override {
    if (!FOk) return TStep::Failed;
    FZ.next_in = const_cast<Bytef*>(in);
    FZ.avail_in = uInt(std::min<size_t>(inN, UINT32_MAX));
    FZ.next_out = out;
    FZ.avail_out = uInt(std::min<size_t>(outN, UINT32_MAX));
    const uInt in0 = FZ.avail_in, out0 = FZ.avail_out;
    const int r = inflate(&FZ, Z_NO_FLUSH);
    used = in0 - FZ.avail_in;
    produced = out0 - FZ.avail_out;
    if (r == Z_STREAM_END) return TStep::StreamEnd;
    if (r == Z_OK || (r == Z_BUF_ERROR && (used || produced || inN == 0))) return TStep::More;
    return TStep::Failed;
  }
  bool Restart() override { return inflateReset(&FZ) == Z_OK; }

 private:
  z_stream FZ{};
  bool FOk = false;
};

class TXzSource : public TDecompressor {
 public:
  explicit TXzSource(int fd) : TDecompressor(fd) {
    FOk = lzma_stream_decoder(&FS, UINT64_MAX, LZMA_CONCATENATED) == LZMA_OK;
  }
  ~TXzSource() override { lzma_end(&FS); }

 protected:
  TStep Step(const uint8_t* in, size_t inN, uint8_t* out, size_t outN, size_t& used, size_t& produced) override {
    if (!FOk) return TStep::Failed;
    FS.next_in = in;
    FS.avail_in = inN;
    FS.next_out = out;
    FS.avail_out = outN;
    // With LZMA_CONCATENATED the decoder is told where the input ends.
    const lzma_ret r = lzma_code(&FS, inN == 0 ? LZMA_FINISH : LZMA_RUN);
    used = inN - FS.avail_in;
    produced = outN - FS.avail_out;
    if (r == LZMA_STREAM_END) return TStep::StreamEnd;
    if (r == LZMA_OK) return TStep::More;
    return TStep::Failed;
  }
  bool Restart() override { return false; }  // the decoder reads every stream itself

 private:
  lzma_stream FS = LZMA_STREAM_INIT;
  bool FOk = false;
};

class TBzip2Source : public TDecompressor {
 public:
  explicit TBzip2Source(int fd) : TDecompressor(fd) { FOk = BZ2_bzDecompressInit(&FS, 0, 0) == BZ_OK; }
  ~TBzip2Source() override {
    if (FOk) BZ2_bzDecompressEnd(&FS);
  }

 protected:
  TStep Step(const uint8_t* in, size_t inN, uint8_t* out, size_t outN, size_t& used, size_t& produced) override {
    if (!FOk) return TStep::Failed;
    FS.next_in = const_cast<char*>(reinterpret_cast<const char*>(in));
    FS.avail_in = unsigned(std::min<size_t>(inN, UINT32_MAX));
    FS.next_out = reinterpret_cast<char*>(out);
    FS.avail_out = unsigned(std::min<size_t>(outN, UINT32_MAX));
    const unsigned in0 = FS.avail_in, out0 = FS.avail_out;
    const int r = BZ2_bzDecompress(&FS);
    used = in0 - FS.avail_in;
    produced = out0 - FS.avail_out;
    if (r == BZ_STREAM_END) return TStep::StreamEnd;
    if (r == BZ_OK) return TStep::More;
    return TStep::Failed;
  }
  bool Restart() override {
    BZ2_bzDecompressEnd(&FS);
    FS = bz_stream{};
    FOk = BZ2_bzDecompressInit(&FS, 0, 0) == BZ_OK;
    return FOk;
  }

 private:
  bz_stream FS{};
  bool FOk = false;
};

class TZstdSource : public TDecompressor {
 public:
  explicit TZstdSource(int fd) : TDecompressor(fd), FD(ZSTD_createDStream()) {}
  ~TZstdSource() override { ZSTD_freeDStream(FD); }

 protected:
  TStep Step(const uint8_t* in, size_t inN, uint8_t* out, size_t outN, size_t& used, size_t& produced) override {
    if (!FD) return TStep::Failed;
    ZSTD_inBuffer inBuf{in, inN, 0};
    ZSTD_outBuffer outBuf{out, outN, 0};
    const size_t r = ZSTD_decompressStream(FD, &outBuf, &inBuf);
    used = inBuf.pos;
    produced = outBuf.pos;
    if (ZSTD_isError(r)) return TStep::Failed;
    // 0: a frame is complete; the next one (if any) starts on its own.
    return r == 0 ? TStep::StreamEnd : TStep::More;
  }
  bool Restart() override { return true; }

 private:
  ZSTD_DStream* FD;
};

bool EndsWithNoCase(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  if (s.size() <= n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = s[s.size() - n + i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

}  // namespace

TCompression CompressionOf(const uint8_t* h, size_t n) {
  if (n >= 2 && h[0] == 0x1F && h[1] == 0x8B) return TCompression::Gzip;
  if (n >= 6 && std::memcmp(h,
                            "\xFD"
                            "7zXZ\0",
                            6) == 0)
    return TCompression::Xz;
  if (n >= 4 && std::memcmp(h, "\x28\xB5\x2F\xFD", 4) == 0) return TCompression::Zstd;
  // "BZh1".."BZh9" alone begins plenty of text: the first block's magic
  // (or the end-of-stream magic of an empty stream) must follow.
  if (n >= 10 && h[0] == 'B' && h[1] == 'Z' && h[2] == 'h' && h[3] >= '1' && h[3] <= '9' &&
      (std::memcmp(h + 4, "\x31\x41\x59\x26\x53\x59", 6) == 0 ||
       std::memcmp(h + 4, "\x17\x72\x45\x38\x50\x90", 6) == 0))
    return TCompression::Bzip2;
  return TCompression::None;
}

TCompression CompressionOfFile(int fd) {
  uint8_t head[10];
  ssize_t got;
  do got = ::pread(fd, head, sizeof head, 0);
  while (got < 0 && errno == EINTR);
  return got > 0 ? CompressionOf(head, size_t(got)) : TCompression::None;
}

bool IsCompressedFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  const bool compressed = CompressionOfFile(fd) != TCompression::None;
  ::close(fd);
  return compressed;
}

std::string WithoutCompressionExt(const std::string& name) {
  for (const char* ext : {".gz", ".xz", ".bz2", ".zst", ".zstd"}) {
    if (!EndsWithNoCase(name, ext)) continue;
    const std::string stem = name.substr(0, name.size() - std::strlen(ext));
    // ".gz" alone (a hidden file's whole name) is no extension.
    if (!stem.empty() && stem.back() != '/') return stem;
  }
  return name;
}

std::unique_ptr<IByteSource> MakeFileSource(int fd) { return std::make_unique<TFileSource>(fd); }

std::unique_ptr<IByteSource> MakeDecompressingSource(int fd, TCompression format) {
  switch (format) {
    case TCompression::Gzip: return std::make_unique<TGzipSource>(fd);
    case TCompression::Xz: return std::make_unique<TXzSource>(fd);
    case TCompression::Bzip2: return std::make_unique<TBzip2Source>(fd);
    case TCompression::Zstd: return std::make_unique<TZstdSource>(fd);
    case TCompression::None: break;
  }
  return nullptr;
}

std::string ReadShownHead(const std::string& path, size_t n) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  std::unique_ptr<IByteSource> src = MakeDecompressingSource(fd, CompressionOfFile(fd));
  if (!src) src = MakeFileSource(fd);
  std::string head(n, '\0');
  size_t got = 0;
  while (got < n) {
    ssize_t r = src->Read(reinterpret_cast<uint8_t*>(head.data()) + got, n - got);
    if (r <= 0) break;
    got += size_t(r);
  }
  src.reset();
  ::close(fd);
  head.resize(got);
  return head;
}

}  // namespace orvel
