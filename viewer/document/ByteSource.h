#pragma once
// Where the bytes of a file come from: the file itself, or what a
// compressed file (gzip, xz, bzip2, zstd) holds, decompressed as it is
// read. A compressed file is known by its first bytes, whatever its name.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>

namespace orvel {

enum class TCompression : uint8_t { None, Gzip, Xz, Bzip2, Zstd };

// The format whose magic bytes begin Head (N bytes; 10 are enough).
TCompression CompressionOf(const uint8_t* Head, size_t N);
// The format of the file open at Fd, read from its start without moving
// its position.
TCompression CompressionOfFile(int Fd);

// Whether the file at Path is compressed (false when it cannot be read).
bool IsCompressedFile(const std::string& Path);

// The name without the extension that says it is compressed ("main.cpp.gz"
// -> "main.cpp"; ".gz", ".xz", ".bz2", ".zst", ".zstd", letter case
// ignored); other names unchanged.
std::string WithoutCompressionExt(const std::string& Name);

class IByteSource {
 public:
  virtual ~IByteSource() = default;
  // Up to N bytes; 0 at the end. A damaged or cut-off stream ends early
  // and sets Damaged; a read error returns -1.
  virtual ssize_t Read(uint8_t* Out, size_t N) = 0;
  bool GetDamaged() const { return FDamaged; }

 protected:
  bool FDamaged = false;
};

// The bytes of the file open at Fd from its current position (Fd not owned).
std::unique_ptr<IByteSource> MakeFileSource(int Fd);
// The decompressed bytes of the file open at Fd, read from its current
// position (Fd not owned); null for TCompression::None.
std::unique_ptr<IByteSource> MakeDecompressingSource(int Fd, TCompression Format);

// The first bytes of the file at Path as the viewer shows them (decompressed
// when it is compressed), at most N; empty when it cannot be read.
std::string ReadShownHead(const std::string& Path, size_t N);

}  // namespace orvel
