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

// The format whose magic bytes begin head (n bytes; 10 are enough).
TCompression CompressionOf(const uint8_t* head, size_t n);
// The format of the file open at fd, read from its start without moving
// its position.
TCompression CompressionOfFile(int fd);

// Whether the file at path is compressed (false when it cannot be read).
bool IsCompressedFile(const std::string& path);

// The name without the extension that says it is compressed ("main.cpp.gz"
// -> "main.cpp"; ".gz", ".xz", ".bz2", ".zst", ".zstd", letter case
// ignored); other names unchanged.
std::string WithoutCompressionExt(const std::string& name);

class IByteSource {
 public:
  virtual ~IByteSource() = default;
  // Up to n bytes; 0 at the end. A damaged or cut-off stream ends early
  // and sets Damaged; a read error returns -1.
  virtual ssize_t Read(uint8_t* out, size_t n) = 0;
  bool GetDamaged() const { return FDamaged; }

 protected:
  bool FDamaged = false;
};

// The bytes of the file open at fd from its current position (fd not owned).
std::unique_ptr<IByteSource> MakeFileSource(int fd);
// The decompressed bytes of the file open at fd, read from its current
// position (fd not owned); null for TCompression::None.
std::unique_ptr<IByteSource> MakeDecompressingSource(int fd, TCompression format);

// The first bytes of the file at path as the viewer shows them (decompressed
// when it is compressed), at most n; empty when it cannot be read.
std::string ReadShownHead(const std::string& path, size_t n);

}  // namespace orvel
