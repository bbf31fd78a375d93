#pragma once
// Which other running viewers the Files dialog lists. Every viewer answers
// its caption and the path of its executable (see platform/InstanceRequests.h);
// a window counts when its caption holds the program's title and its
// executable is the viewer, both without regard to letter case, and it is
// listed when it shows a file: the caption is "file name - title".
#include <cstdint>
#include <string>
#include <vector>

namespace orvel {

// The viewer's executable name; the file name of an answering executable
// must contain it.
inline constexpr char16_t kViewerExeName[] = u"OrvelReader";

struct TViewerWindow {
  int64_t Pid = 0;  // the viewer's process: the address of its socket
  std::u16string Caption;
  std::string Executable;  // absolute path, UTF-8
};

struct TOpenFileItem {
  std::u16string FileName;
  int64_t Pid = 0;
  bool operator==(const TOpenFileItem&) const = default;
};

// Appends window to list when it is a viewer's; always asks to go on.
bool CollectViewerWindow(const TViewerWindow& window, std::vector<TViewerWindow>& list);

// The items of the Files dialog from the collected windows, in their order:
// this process (ownPid) and viewers without a file are left out, and each
// file name is its caption less the " - " + title tail.
std::vector<TOpenFileItem> OpenFileItems(const std::vector<TViewerWindow>& windows, int64_t ownPid);

}  // namespace orvel
