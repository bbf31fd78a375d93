#include "viewer/app/OpenWindows.h"

#include <algorithm>
#include <string_view>

#include "platform/Compare.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf.h"
#include "viewer/app/FileOpening.h"

namespace orvel {
namespace {

bool ContainsIgnoringCase(std::u16string_view text, std::u16string_view part) {
  const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                 [](char16_t a, char16_t b) { return FoldChar(a) == FoldChar(b); });
  return found != text.end() || part.empty();
}

constexpr size_t kTitleLength = std::char_traits<char16_t>::length(kAppTitle);
// " - " before the title.
constexpr size_t kCaptionTail = kTitleLength + 3;

}  // namespace

bool CollectViewerWindow(const TViewerWindow& window, std::vector<TViewerWindow>& list) {
  if (ContainsIgnoringCase(window.Caption, kAppTitle) &&
      ContainsIgnoringCase(FromUtf8(BaseName(window.Executable)), kViewerExeName))
    list.push_back(window);
  return true;
}

std::vector<TOpenFileItem> OpenFileItems(const std::vector<TViewerWindow>& windows, int64_t ownPid) {
  std::vector<TOpenFileItem> items;
  for (const TViewerWindow& window : windows) {
    if (window.Pid == ownPid || window.Caption.size() <= kCaptionTail) continue;
    items.push_back({window.Caption.substr(0, window.Caption.size() - kCaptionTail), window.Pid});
  }
  return items;
}

}  // namespace orvel
