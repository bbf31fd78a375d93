#pragma once
// Loading a compressed file: its decompressed bytes are gathered in an
// anonymous in-memory file, which the ordinary loader then reads as it
// reads any file (so detection and decoding are exactly those of a plain
// file). The large-file question and the memory rule apply to the
// decompressed size, checked as it grows, so that a small file that
// unpacks to gigabytes (a decompression bomb) stops early.
#include <cstdint>

#include "viewer/document/ByteSource.h"

namespace orvel {

struct TDecompressedFile {
  int Fd = -1;  // the decompressed bytes, position 0; the caller closes it
  int64_t Size = 0;
  bool Declined = false;  // the user answered No to the large-file question
  bool Damaged = false;   // the stream was cut off or damaged: Fd holds what came before
};

// Decompresses the file open at fd (read from its start). Throws
// EOutOfMemory when the decompressed text would not fit in memory; nothing
// is kept then.
TDecompressedFile DecompressToMemory(int fd, TCompression format);

// Whether a decompressed text of bytes bytes may be loaded: its bytes and
// its decoded lines (about twice as many bytes) must fit in the memory
// available when the load began (availableAtStart) and within the
// process's address-space limit, if any.
bool DecompressedFits(uint64_t bytes, uint64_t availableAtStart);

}  // namespace orvel
