#include "platform/FileUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ProgramFolder.h"

namespace orvel {

bool ReadWholeFile(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  std::string data;
  data.resize(size_t(st.st_size));
  size_t got = 0;
  while (got < data.size()) {
    ssize_t r = ::read(fd, data.data() + got, data.size() - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += size_t(r);
  }
  data.resize(got);
  // A file that grows while being read (or reports size 0, as /proc does).
  char buf[65536];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    data.append(buf, size_t(r));
  }
  ::close(fd);
  out.swap(data);
  return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  TAtomicFileWriter file(path);
  return file.Write(bytes) && file.Commit();
}

TAtomicFileWriter::TAtomicFileWriter(const std::string& path)
    : FPath(path), FTemp(JoinPath(DirName(path), "." + BaseName(path) + ".XXXXXX")) {
  FFd = ::mkstemp(FTemp.data());
}

TAtomicFileWriter::~TAtomicFileWriter() { Abandon(); }

void TAtomicFileWriter::Abandon() {
  if (FFd < 0) return;
  ::close(FFd);
  ::unlink(FTemp.c_str());
  FFd = -1;
}

bool TAtomicFileWriter::Write(std::string_view bytes) {
  size_t done = 0;
  while (FFd >= 0 && done < bytes.size()) {
    ssize_t w = ::write(FFd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) Abandon();
    else done += size_t(w);
  }
  return FFd >= 0;
}

bool TAtomicFileWriter::Commit(bool flush) {
  if (FFd < 0) return false;
  // Keep the permissions of the file being replaced; a new file gets the
  // usual ones for the user's umask.
  struct stat st;
  mode_t mode;
  if (::stat(FPath.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = ::fchmod(FFd, mode) == 0 && (!flush || ::fsync(FFd) == 0);
  if (::close(FFd) != 0) ok = false;
  FFd = -1;
  if (ok) ok = ::rename(FTemp.c_str(), FPath.c_str()) == 0;
  if (!ok) ::unlink(FTemp.c_str());
  return ok;
}

}  // namespace orvel
