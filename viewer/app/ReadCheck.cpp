#include "viewer/app/ReadCheck.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Utf.h"

namespace orvel {

std::string WhyUnreadable(const std::string& path) {
  // Non-blocking, so that a FIFO cannot hang the probe.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  std::string reason;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    reason = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    reason = std::strerror(EISDIR);
  } else if (S_ISREG(st.st_mode)) {
    char byte;
    ssize_t got;
    do got = ::read(fd, &byte, 1);
    while (got < 0 && errno == EINTR);
    if (got < 0) reason = std::strerror(errno);
  }
  ::close(fd);
  return reason;
}

std::u16string CannotOpenText(const std::string& path, const std::string& reason) {
  return u"Cannot open \"" + FromUtf8(path) + u"\": " + FromUtf8(reason);
}

}  // namespace orvel
