#pragma once
// Runs a test body as a user without root's rights, for tests of files a
// user may not read or write: as nobody in a child process when the tests
// run as root (root reads and writes everything), else in this process.
// The body's files must be open to that user.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace orvel::test {

constexpr uid_t kNobody = 65534;

// The body's result, or -1 when the child could not give up root.
inline int RunUnprivileged(const std::function<int()>& body) {
  if (::geteuid() != 0) return body();
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(255);
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

}  // namespace orvel::test
