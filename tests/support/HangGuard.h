#pragma once
// For tests of calls that must not block (a FIFO opened as a file): should
// the call hang, the alarm ends the test program with SIGALRM, so the test
// fails instead of waiting for ever. ctest runs each test in a process of
// its own.
#include <unistd.h>

namespace orvel::test {

class HangGuard {
 public:
  explicit HangGuard(unsigned seconds = 20) { ::alarm(seconds); }
  ~HangGuard() { ::alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace orvel::test
