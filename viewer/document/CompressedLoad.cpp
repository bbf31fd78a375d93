#include "viewer/document/CompressedLoad.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>
#include <vector>

#include "platform/Errors.h"
#include "platform/PlatformUI.h"
#include "platform/StringTable.h"
#include "viewer/document/Ovstrings.h"

namespace orvel {

bool DecompressedFits(uint64_t bytes, uint64_t availableAtStart) {
  // The bytes themselves, then about two bytes of lines for each.
  if (availableAtStart && bytes > availableAtStart / 3) return false;
  struct rlimit rl;
  if (::getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY && bytes > rl.rlim_cur / 2) return false;
  return true;
}

TDecompressedFile DecompressToMemory(int fd, TCompression format) {
  TDecompressedFile out;
  if (::lseek(fd, 0, SEEK_SET) != 0) return out;
  std::unique_ptr<IByteSource> src = MakeDecompressingSource(fd, format);
  if (!src) return out;
  int mem = ::memfd_create("orvel-decompressed", MFD_CLOEXEC);
  if (mem < 0) throw EOutOfMemory();
  struct Closer {
    int& fd;
    ~Closer() {
      if (fd >= 0) ::close(fd);
    }
  } closer{mem};

  const uint64_t available = LoadMemoryBudget();
  bool asked = false;
  std::vector<uint8_t> piece(1 << 20);
  for (;;) {
    ssize_t got = src->Read(piece.data(), piece.size());
    if (got < 0) {
      out.Damaged = true;
      break;
    }
    if (got == 0) break;
    out.Size += got;
    if (!DecompressedFits(uint64_t(out.Size), available)) throw EOutOfMemory();
    if (!asked && out.Size > kLargeFileSize) {
      asked = true;
      if (!PlatformUI().AskYesNo(LoadStr(1502), LoadStr(1504), MsgIcon::Information)) {
        out.Declined = true;
        out.Size = 0;
        return out;
      }
    }
    for (size_t done = 0; done < size_t(got);) {
      ssize_t w = ::write(mem, piece.data() + done, size_t(got) - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) throw EOutOfMemory();  // the in-memory file could not grow
      done += size_t(w);
    }
  }
  out.Damaged = out.Damaged || src->GetDamaged();
  if (::lseek(mem, 0, SEEK_SET) != 0) return TDecompressedFile{};
  out.Fd = mem;
  mem = -1;
  return out;
}

}  // namespace orvel
