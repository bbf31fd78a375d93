#pragma once
// Whole-file reading and crash-safe writing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace orvel {

// Opens a regular file for reading without waiting (a FIFO, a device or a
// folder is refused, so none can hang the program); -1 when it cannot. size,
// when given, receives the size the file reports.
int OpenRegularFile(const std::string& path, int64_t* size = nullptr);

// Reads the whole regular file; false (out untouched) when it cannot be
// opened or a read fails part-way.
bool ReadWholeFile(const std::string& path, std::string& out);
// The same for at most limit bytes of it.
bool ReadFileAtMost(const std::string& path, size_t limit, std::string& out);

// Writes bytes to a temporary file in the target's folder and renames it over
// the target, so a crash or a full disk never leaves a half-written file.
// A symlink is followed: the file it names is replaced. False (and the old
// file intact) on any failure, and for a target that exists but is not a
// regular file the user may write (a device, FIFO, socket or folder).
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

// The same for a file written piece by piece (a large exported page), so the
// whole text need not be in memory at once. Nothing replaces the target
// until Commit succeeds; an object destroyed without a Commit removes its
// temporary file.
class TAtomicFileWriter {
 public:
  explicit TAtomicFileWriter(const std::string& path);
  ~TAtomicFileWriter();
  TAtomicFileWriter(const TAtomicFileWriter&) = delete;
  TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

  // False once any step has failed (the target was refused, the temporary
  // file could not be made, a write failed).
  bool Ok() const { return FFd >= 0; }
  bool Write(std::string_view bytes);
  // Renames the file over the target. With flush the data first goes to the
  // disk, so the new file also survives a power loss; without, a crash of
  // the program or a full disk still never leaves a half-written target.
  bool Commit(bool flush = true);

 private:
  void Abandon();
  std::string FPath;  // the target, symlinks followed
  std::string FTemp;  // the temporary file's name; empty while it has none
  int FFd = -1;
  bool FReplaces = false;  // the target exists: its mode and owner carry over
  mode_t FMode = 0;
  uid_t FOwner = 0;
  gid_t FGroup = 0;
};

}  // namespace orvel
