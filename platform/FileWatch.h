#pragma once
// Watching one file for changes, for code that follows a growing file.
// OnChange fires (on the user-interface thread) when the file or the folder
// it lies in may have changed: it is a hint to look, not a verdict, and it
// also fires now and then without an event, since some file systems (NFS,
// some FUSE mounts) send none.
#include <functional>
#include <memory>
#include <string>

namespace orvel {

class IFileWatch {
 public:
  virtual ~IFileWatch() = default;
  // Watches path (and its folder, so that a file replaced at the path is
  // seen); replaces what was watched before.
  virtual void Watch(const std::string& path) = 0;
  virtual void Stop() = 0;
  std::function<void()> OnChange;
};

}  // namespace orvel
