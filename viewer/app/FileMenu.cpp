#include "viewer/app/FileMenu.h"

#include <filesystem>
#include <system_error>

#include "platform/ProgramFolder.h"
#include "platform/Utf.h"

namespace orvel {

std::vector<TRecentMenuItem> RecentMenuItems(const TRecentFiles& recent) {
  std::vector<TRecentMenuItem> items;
  for (int32_t i = int32_t(recent.size()) - 1; i >= 0 && int32_t(items.size()) < kRecentMenuItems; --i) {
    std::u16string caption = u"&" + FromUtf8(std::to_string(items.size() + 1)) + u" ";
    // A "&" of the name is shown, not taken for the mnemonic.
    for (char16_t c : FromUtf8(BaseName(RecentPath(recent[size_t(i)])))) {
      if (c == u'&') caption += u'&';
      caption += c;
    }
    items.push_back({std::move(caption), i});
  }
  return items;
}

std::string AbsoluteFilePath(const std::string& path, const std::string& folder) {
  if (path.empty() || path.front() == '/') return path;
  return (std::filesystem::path(folder) / path).lexically_normal().string();
}

std::string AbsoluteFilePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  return ec ? path : AbsoluteFilePath(path, folder.string());
}

std::string ProposedExportName(const std::string& openFile, const std::string& lastChosen) {
  if (lastChosen.empty()) return openFile + ".htm";
  return JoinPath(DirName(lastChosen), BaseName(openFile) + ".htm");
}

std::string EditorName(std::string_view line) { return std::string(line.substr(0, line.find('='))); }

std::string EditorCommand(std::string_view line) {
  const size_t eq = line.find('=');
  return eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1));
}

std::u16string EditWithShortcut(int32_t index) {
  if (index < 0 || index > 9) return {};
  return std::u16string(u"Alt+") + char16_t(u'0' + (index + 1) % 10);
}

TEditorStart EditorStartOf(std::string_view command) {
  if (command.empty()) return TEditorStart::DefaultApplication;
  return command.find('/') == std::string_view::npos ? TEditorStart::SearchPath : TEditorStart::Path;
}

}  // namespace orvel
