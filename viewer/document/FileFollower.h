#pragma once
// Follows a text file that grows while it is shown (a log being written):
// tells growth from truncation and from replacement (log rotation puts a
// new file at the same path), and decodes the appended bytes into the
// document with TAppendDecoder.
#include <cstdint>
#include <string>

#include "viewer/document/AppendDecoder.h"

namespace orvel {

class TFileFollower {
 public:
  enum class TChange {
    None,      // nothing new (or the path is missing for now, mid-rotation)
    Grew,      // bytes were appended: ReadAppended takes them
    Shrunk,    // the file is shorter than what was read: re-open it
    Replaced,  // another file now lies at the path: re-open it
  };

  TFileFollower() = default;
  ~TFileFollower() { Stop(); }
  TFileFollower(const TFileFollower&) = delete;
  TFileFollower& operator=(const TFileFollower&) = delete;

  // Starts after List was loaded from Path (List's GetLoadedBytes tells how
  // far). False when the file cannot be opened or read back.
  bool Start(const std::string& Path, const TOVStringList& List);
  void Stop();
  bool GetActive() const { return FFd >= 0; }
  const std::string& GetPath() const { return FPath; }

  TChange Check() const;
  // Reads at most MaxBytes of what was appended and adds it to List (call
  // inside an update of List). Returns the first line that changed, or -1
  // when nothing was read. More may be left: Check says Grew again.
  int32_t ReadAppended(TOVStringList& List, size_t MaxBytes = size_t(8) << 20);

 private:
  std::string FPath;
  int FFd = -1;
  uint64_t FDev = 0, FIno = 0;
  int64_t FOffset = 0;  // bytes of the file taken into the document
  TAppendDecoder FDecoder;
};

}  // namespace orvel
