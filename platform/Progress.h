#pragma once
// How a long task (loading a large file) tells the window how far it has
// come and learns whether the user wants it stopped. The desktop shows a
// progress dialog; tests use fakes.
#include <cstdint>

namespace orvel {

class IProgress {
 public:
  virtual ~IProgress() = default;
  // Done of Total units of work (bytes, lines) are finished; called in
  // order, from 0 up to Total. False: stop, the user has cancelled (every
  // later call says false too).
  virtual bool Report(int64_t Done, int64_t Total) = 0;
};

}  // namespace orvel
