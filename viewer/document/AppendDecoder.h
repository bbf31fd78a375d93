#pragma once
// Decodes bytes appended to a file that was loaded into a line list, so
// that the list ends up holding the same lines as a load of the whole,
// longer file.
//
// Bytes arrive in pieces of any size. The last line of the list may be
// incomplete (no line break yet): it is shown as far as it is decodable and
// replaced when more of it arrives. A multi-byte sequence (UTF-8, a
// double-byte code page character, a half UTF-16 unit) cut at the end of a
// piece is not shown until it is whole, and a CR at the end of a piece waits
// to see whether an LF follows (CR LF ends one line, not two).
#include <cstddef>
#include <cstdint>
#include <string>

#include "viewer/document/Ovstrings.h"
#include "viewer/document/TextDecoding.h"

namespace orvel {

class TAppendDecoder {
 public:
  // Takes up the file after a load of its first loadedBytes bytes into list
  // with the encoding the load found: reads the last line's bytes back from
  // fd so that appended bytes can complete it. False on a read error.
  bool StartAfterLoad(int fd, int64_t loadedBytes, const TOVStringList& list);

  // Adds the lines that bytes complete or begin, replacing the incomplete
  // last line. Returns the first line index that changed (list's count
  // before the call when only lines were added). Call inside an update of
  // list.
  int32_t Append(TOVStringList& list, const uint8_t* bytes, size_t n);

 private:
  // Starts on an empty text in codec.
  void Start(decode::TCodec codec);
  // Bytes at the end of FPending that cannot be shown yet.
  size_t HeldBack() const;
  void SkipLateMark();
  size_t FirstHighByte() const;
  bool CanDecide() const;
  void Decide(TOVStringList& list);

  decode::TCodec FCodec = decode::TCodec::Ansi;
  std::string FPending;        // bytes of the incomplete last line
  bool FShownPartial = false;  // the list's last line is FPending's line
  bool FSkipLf = false;        // the text so far ends in a CR that ended a line
  // FPending begins at the file's first byte, where a byte-order mark that
  // the shorter file was too short to count as one may yet turn up.
  bool FAtTextStart = false;
};

}  // namespace orvel
