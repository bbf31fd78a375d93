#pragma once
// How a long task (loading a large file) tells the window how far it has
// come and learns whether the user wants it stopped. The desktop shows a
// progress dialog; tests use fakes.
#include <cstdint>

namespace orvel {

class IProgress {
 public:
  virtual ~IProgress() = default;
  // done of total units of work (bytes, lines) are finished; called in
  // order, from 0 up to total. False: stop, the user has cancelled (every
  // later call says false too).
  virtual bool Report(int64_t done, int64_t total) = 0;
};

}  // namespace orvel
