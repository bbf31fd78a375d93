#pragma once
// Makes a folder unwritable for the object's lifetime. A user loses the
// write right (chmod); root writes anyway, so for root the folder becomes a
// read-only bind mount of itself. Ok() is false when neither worked (root
// without the right to mount): the caller then skips its test.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace orvel::test {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::string folder) : FFolder(std::move(folder)) {
    if (::geteuid() != 0) {
      FOk = ::chmod(FFolder.c_str(), 0555) == 0;
      return;
    }
    FMounted = ::mount(FFolder.c_str(), FFolder.c_str(), nullptr, MS_BIND, nullptr) == 0;
    FOk = FMounted && ::mount(nullptr, FFolder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  ~ReadOnlyFolder() {
    if (FMounted) ::umount2(FFolder.c_str(), MNT_DETACH);
    else if (::geteuid() != 0) ::chmod(FFolder.c_str(), 0755);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool Ok() const { return FOk && ::access(FFolder.c_str(), W_OK) != 0; }

 private:
  std::string FFolder;
  bool FOk = false;
  bool FMounted = false;
};

}  // namespace orvel::test
