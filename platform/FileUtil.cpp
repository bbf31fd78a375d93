#include "platform/FileUtil.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ProgramFolder.h"

namespace orvel {

int OpenRegularFile(const std::string& path, int64_t* size) {
  // Non-blocking, so that a FIFO cannot hold the open until a writer comes.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  if (size) *size = int64_t(st.st_size);
  return fd;
}

bool ReadFileAtMost(const std::string& path, size_t limit, std::string& out) {
  int64_t size = 0;
  int fd = OpenRegularFile(path, &size);
  if (fd < 0) return false;
  // The reported size is read in one piece; then, since a file may grow
  // while it is read or report 0 (as those under /proc do), the rest up to
  // its end in small pieces.
  std::string data(std::min(limit, size_t(size)), '\0');
  size_t got = 0;
  char piece[65536];
  bool ok = true;
  while (got < limit) {
    const bool inPlace = got < data.size();
    char* to = inPlace ? data.data() + got : piece;
    const size_t room = inPlace ? data.size() - got : std::min(sizeof piece, limit - got);
    const ssize_t r = ::read(fd, to, room);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) ok = false;  // a read error is no end of file
    if (r <= 0) break;
    if (!inPlace) data.append(piece, size_t(r));
    got += size_t(r);
  }
  ::close(fd);
  if (!ok) return false;
  data.resize(got);
  out.swap(data);
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& out) {
  return ReadFileAtMost(path, std::string().max_size(), out);
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  TAtomicFileWriter file(path);
  return file.Write(bytes) && file.Commit();
}

// ---- The writer ----
//
// 1. The target is where path's symlinks lead, so a linked file is updated
//    in its own folder and the link stays a link.
// 2. A target that exists must be a regular file the user may write: a
//    device, FIFO, socket or folder is never replaced by a file, nor a file
//    the user may not write (a writable folder would let the rename pass).
// 3. The new text goes to an unnamed file in the target's folder where the
//    system has them (O_TMPFILE), so a kill during the write leaves nothing
//    behind; it gets its name only just before the rename. Elsewhere it is a
//    named temporary file, and the leftovers of killed writers of the same
//    target are removed when the next write starts. A live writer holds a
//    lock on its file, so only files nobody holds are taken for leftovers.
// 4. The replaced file's mode and owner carry over to the new one.

namespace {

std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0) break;
    target.resize(size_t(n));
    path = target[0] == '/' ? target : JoinPath(DirName(path), target);
  }
  return path;
}

// "." + name + "." + six letters or digits: the writer's temporary names.
std::string TempPrefix(const std::string& target) { return "." + BaseName(target) + "."; }
constexpr size_t kTempSuffix = 6;

bool IsTempName(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + kTempSuffix || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

void RemoveLeftovers(const std::string& target) {
  const std::string folder = DirName(target), prefix = TempPrefix(target);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsTempName(name, prefix)) continue;
    const std::string path = JoinPath(folder, name);
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held, named;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev)
      ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

std::string RandomTempName(const std::string& target) {
  static std::mt19937_64 random{std::random_device{}()};
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = JoinPath(DirName(target), TempPrefix(target));
  for (size_t i = 0; i < kTempSuffix; ++i) name += kChars[random() % (sizeof kChars - 1)];
  return name;
}

// Gives the unnamed file fd a temporary name beside target.
bool NameUnnamedFile(int fd, const std::string& target, std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = RandomTempName(target);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != EEXIST) break;
  }
  name.clear();
  return false;
}

// The owner carries over where the user may give it (root, or a group of
// the user's own); otherwise the new file is the writer's, as any new file.
bool KeepOwner(int fd, uid_t owner, gid_t group) {
  return ::fchown(fd, owner, group) == 0 || ::fchown(fd, uid_t(-1), group) == 0;
}

}  // namespace

TAtomicFileWriter::TAtomicFileWriter(const std::string& path) : FPath(FollowLinks(path)) {
  struct stat st;
  if (::lstat(FPath.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) || ::faccessat(AT_FDCWD, FPath.c_str(), W_OK, AT_EACCESS) != 0) return;
    FReplaces = true;
    FMode = st.st_mode & 07777;
    FOwner = st.st_uid;
    FGroup = st.st_gid;
  } else if (errno != ENOENT) {
    return;
  }
  RemoveLeftovers(FPath);
  FFd = ::open(DirName(FPath).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (FFd < 0) {
    FTemp = JoinPath(DirName(FPath), TempPrefix(FPath) + std::string(kTempSuffix, 'X'));
    FFd = ::mkstemp(FTemp.data());
    if (FFd < 0) return;
  }
  ::flock(FFd, LOCK_EX | LOCK_NB);
}

TAtomicFileWriter::~TAtomicFileWriter() { Abandon(); }

void TAtomicFileWriter::Abandon() {
  if (FFd < 0) return;
  if (!FTemp.empty()) ::unlink(FTemp.c_str());
  ::close(FFd);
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
  mode_t mode = FMode;
  if (!FReplaces) {  // a new file gets the usual mode for the user's umask
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (FReplaces) KeepOwner(FFd, FOwner, FGroup);
  bool ok = ::fchmod(FFd, mode) == 0 && (!flush || ::fsync(FFd) == 0);
  if (ok && FTemp.empty()) ok = NameUnnamedFile(FFd, FPath, FTemp);
  if (ok) ok = ::rename(FTemp.c_str(), FPath.c_str()) == 0;
  if (!ok && !FTemp.empty()) ::unlink(FTemp.c_str());
  // Closed only now: the lock guards the named file until the rename.
  if (::close(FFd) != 0) ok = false;
  FFd = -1;
  return ok;
}

}  // namespace orvel
