#include "viewer/document/FileFollower.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "viewer/document/ByteSource.h"

namespace orvel {

bool TFileFollower::Start(const std::string& Path, const TOVStringList& List) {
  Stop();
  int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  // A compressed file is not followed: its bytes are not the text's.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || CompressionOfFile(fd) != TCompression::None ||
      !FDecoder.StartAfterLoad(fd, List.GetLoadedBytes(), List)) {
    ::close(fd);
    return false;
  }
  FFd = fd;
  FPath = Path;
  FDev = st.st_dev;
  FIno = st.st_ino;
  FOffset = List.GetLoadedBytes();
  return true;
}

void TFileFollower::Stop() {
  if (FFd >= 0) ::close(FFd);
  FFd = -1;
  FPath.clear();
  FOffset = 0;
}

TFileFollower::TChange TFileFollower::Check() const {
  if (FFd < 0) return TChange::None;
  struct stat at;
  // Between the rename and the creation of a rotated log nothing lies at
  // the path: wait for the new file.
  if (::stat(FPath.c_str(), &at) != 0) return TChange::None;
  if (uint64_t(at.st_dev) != FDev || uint64_t(at.st_ino) != FIno) return TChange::Replaced;
  struct stat st;
  if (::fstat(FFd, &st) != 0) return TChange::None;
  if (st.st_size < FOffset) return TChange::Shrunk;
  return st.st_size > FOffset ? TChange::Grew : TChange::None;
}

int32_t TFileFollower::ReadAppended(TOVStringList& List, size_t MaxBytes) {
  if (FFd < 0) return -1;
  struct stat st;
  if (::fstat(FFd, &st) != 0 || st.st_size <= FOffset) return -1;
  std::vector<uint8_t> bytes(size_t(std::min<int64_t>(st.st_size - FOffset, int64_t(MaxBytes))));
  size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::pread(FFd, bytes.data() + got, bytes.size() - got, FOffset + int64_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += size_t(n);
  }
  if (!got) return -1;
  FOffset += int64_t(got);
  return FDecoder.Append(List, bytes.data(), got);
}

}  // namespace orvel
