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

ssize_t ReadSome(int Fd, uint8_t* Out, size_t N) {
  for (;;) {
    ssize_t got = ::read(Fd, Out, N);
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

class TFileSource : public IByteSource {
 public:
  explicit TFileSource(int Fd) : FFd(Fd) {}
  ssize_t Read(uint8_t* Out, size_t N) override { return ReadSome(FFd, Out, N); }

 private:
  int FFd;
};

// What every decompressor shares: the compressed input, read a piece at a
// time. Step decodes from the input into [Out, Out + N) and reports what it
// consumed and produced; a stream that cannot go on (damaged, or the file
// ends inside it) stops the source with Damaged set.
class TDecompressor : public IByteSource {
 public:
  explicit TDecompressor(int Fd) : FFd(Fd), FIn(1 << 16) {}

  ssize_t Read(uint8_t* Out, size_t N) override {
    size_t made = 0;
    while (made < N && !FDone) {
      if (FAt == FHave && !FEof) {
        ssize_t got = ReadSome(FFd, FIn.data(), FIn.size());
        if (got < 0) return made ? ssize_t(made) : -1;
        FAt = 0;
        FHave = size_t(got);
        FEof = got == 0;
      }
      size_t used = 0, produced = 0;
      const TStep step = Step(FIn.data() + FAt, FHave - FAt, Out + made, N - made, used, produced);
      FAt += used;
      made += produced;
      if (step == TStep::Failed) {
        FDamaged = true;
        FDone = true;
      } else if (step == TStep::StreamEnd) {
        // Another stream may follow.
        if (FAt == FHave && !FEof) {
          ssize_t got = ReadSome(FFd, FIn.data(), FIn.size());
          if (got < 0) return made ? ssize_t(made) : -1;
          FAt = 0;
          FHave = size_t(got);
          FEof = got == 0;
        }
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
  virtual TStep Step(const uint8_t* In, size_t InN, uint8_t* Out, size_t OutN, size_t& Used,
                     size_t& Produced) = 0;
  // Starts the next concatenated stream; false when that cannot be done.
  virtual bool Restart() = 0;

 private:
  int FFd;
  std::vector<uint8_t> FIn;
  size_t FAt = 0, FHave = 0;
  bool FEof = false, FDone = false;
};

class TGzipSource : public TDecompressor {
 public:
  explicit TGzipSource(int Fd) : TDecompressor(Fd) {
    FOk = inflateInit2(&FZ, 15 + 32) == Z_OK;  // gzip or zlib header
  }
  ~TGzipSource() override {
    if (FOk) inflateEnd(&FZ);
  }

 protected:
  TStep Step(const uint8_t* In, size_t InN, uint8_t* Out, size_t OutN, size_t& Used,
             size_t& Produced) override {
    if (!FOk) return TStep::Failed;
    FZ.next_in = const_cast<Bytef*>(In);
    FZ.avail_in = uInt(std::min<size_t>(InN, UINT32_MAX));
    FZ.next_out = Out;
    FZ.avail_out = uInt(std::min<size_t>(OutN, UINT32_MAX));
    const uInt in0 = FZ.avail_in, out0 = FZ.avail_out;
    const int r = inflate(&FZ, Z_NO_FLUSH);
    Used = in0 - FZ.avail_in;
    Produced = out0 - FZ.avail_out;
    if (r == Z_STREAM_END) return TStep::StreamEnd;
    if (r == Z_OK || (r == Z_BUF_ERROR && (Used || Produced || InN == 0))) return TStep::More;
    return TStep::Failed;
  }
  bool Restart() override { return inflateReset(&FZ) == Z_OK; }

 private:
  z_stream FZ{};
  bool FOk = false;
};

class TXzSource : public TDecompressor {
 public:
  explicit TXzSource(int Fd) : TDecompressor(Fd) {
    FOk = lzma_stream_decoder(&FS, UINT64_MAX, LZMA_CONCATENATED) == LZMA_OK;
  }
  ~TXzSource() override { lzma_end(&FS); }

 protected:
  TStep Step(const uint8_t* In, size_t InN, uint8_t* Out, size_t OutN, size_t& Used,
             size_t& Produced) override {
    if (!FOk) return TStep::Failed;
    FS.next_in = In;
    FS.avail_in = InN;
    FS.next_out = Out;
    FS.avail_out = OutN;
    // With LZMA_CONCATENATED the decoder is told where the input ends.
    const lzma_ret r = lzma_code(&FS, InN == 0 ? LZMA_FINISH : LZMA_RUN);
    Used = InN - FS.avail_in;
    Produced = OutN - FS.avail_out;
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
  explicit TBzip2Source(int Fd) : TDecompressor(Fd) { FOk = BZ2_bzDecompressInit(&FS, 0, 0) == BZ_OK; }
  ~TBzip2Source() override {
    if (FOk) BZ2_bzDecompressEnd(&FS);
  }

 protected:
  TStep Step(const uint8_t* In, size_t InN, uint8_t* Out, size_t OutN, size_t& Used,
             size_t& Produced) override {
    if (!FOk) return TStep::Failed;
    FS.next_in = const_cast<char*>(reinterpret_cast<const char*>(In));
    FS.avail_in = unsigned(std::min<size_t>(InN, UINT32_MAX));
    FS.next_out = reinterpret_cast<char*>(Out);
    FS.avail_out = unsigned(std::min<size_t>(OutN, UINT32_MAX));
    const unsigned in0 = FS.avail_in, out0 = FS.avail_out;
    const int r = BZ2_bzDecompress(&FS);
    Used = in0 - FS.avail_in;
    Produced = out0 - FS.avail_out;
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
  explicit TZstdSource(int Fd) : TDecompressor(Fd), FD(ZSTD_createDStream()) {}
  ~TZstdSource() override { ZSTD_freeDStream(FD); }

 protected:
  TStep Step(const uint8_t* In, size_t InN, uint8_t* Out, size_t OutN, size_t& Used,
             size_t& Produced) override {
    if (!FD) return TStep::Failed;
    ZSTD_inBuffer in{In, InN, 0};
    ZSTD_outBuffer out{Out, OutN, 0};
    const size_t r = ZSTD_decompressStream(FD, &out, &in);
    Used = in.pos;
    Produced = out.pos;
    if (ZSTD_isError(r)) return TStep::Failed;
    // 0: a frame is complete; the next one (if any) starts on its own.
    return r == 0 ? TStep::StreamEnd : TStep::More;
  }
  bool Restart() override { return true; }

 private:
  ZSTD_DStream* FD;
};

bool EndsWithNoCase(const std::string& S, const char* Suffix) {
  const size_t n = std::strlen(Suffix);
  if (S.size() <= n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = S[S.size() - n + i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != Suffix[i]) return false;
  }
  return true;
}

}  // namespace

TCompression CompressionOf(const uint8_t* H, size_t N) {
  if (N >= 2 && H[0] == 0x1F && H[1] == 0x8B) return TCompression::Gzip;
  if (N >= 6 && std::memcmp(H, "\xFD" "7zXZ\0", 6) == 0) return TCompression::Xz;
  if (N >= 4 && std::memcmp(H, "\x28\xB5\x2F\xFD", 4) == 0) return TCompression::Zstd;
  // "BZh1".."BZh9" alone begins plenty of text: the first block's magic
  // (or the end-of-stream magic of an empty stream) must follow.
  if (N >= 10 && H[0] == 'B' && H[1] == 'Z' && H[2] == 'h' && H[3] >= '1' && H[3] <= '9' &&
      (std::memcmp(H + 4, "\x31\x41\x59\x26\x53\x59", 6) == 0 ||
       std::memcmp(H + 4, "\x17\x72\x45\x38\x50\x90", 6) == 0))
    return TCompression::Bzip2;
  return TCompression::None;
}

TCompression CompressionOfFile(int Fd) {
  uint8_t head[10];
  ssize_t got;
  do got = ::pread(Fd, head, sizeof head, 0);
  while (got < 0 && errno == EINTR);
  return got > 0 ? CompressionOf(head, size_t(got)) : TCompression::None;
}

bool IsCompressedFile(const std::string& Path) {
  int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  const bool compressed = CompressionOfFile(fd) != TCompression::None;
  ::close(fd);
  return compressed;
}

std::string WithoutCompressionExt(const std::string& Name) {
  for (const char* ext : {".gz", ".xz", ".bz2", ".zst", ".zstd"}) {
    if (!EndsWithNoCase(Name, ext)) continue;
    const std::string stem = Name.substr(0, Name.size() - std::strlen(ext));
    // ".gz" alone (a hidden file's whole name) is no extension.
    if (!stem.empty() && stem.back() != '/') return stem;
  }
  return Name;
}

std::unique_ptr<IByteSource> MakeFileSource(int Fd) { return std::make_unique<TFileSource>(Fd); }

std::unique_ptr<IByteSource> MakeDecompressingSource(int Fd, TCompression Format) {
  switch (Format) {
    case TCompression::Gzip: return std::make_unique<TGzipSource>(Fd);
    case TCompression::Xz: return std::make_unique<TXzSource>(Fd);
    case TCompression::Bzip2: return std::make_unique<TBzip2Source>(Fd);
    case TCompression::Zstd: return std::make_unique<TZstdSource>(Fd);
    case TCompression::None: break;
  }
  return nullptr;
}

std::string ReadShownHead(const std::string& Path, size_t N) {
  int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  std::unique_ptr<IByteSource> src = MakeDecompressingSource(fd, CompressionOfFile(fd));
  if (!src) src = MakeFileSource(fd);
  std::string head(N, '\0');
  size_t got = 0;
  while (got < N) {
    ssize_t n = src->Read(reinterpret_cast<uint8_t*>(head.data()) + got, N - got);
    if (n <= 0) break;
    got += size_t(n);
  }
  src.reset();
  ::close(fd);
  head.resize(got);
  return head;
}

}  // namespace orvel
