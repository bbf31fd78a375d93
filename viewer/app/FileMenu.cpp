#include "viewer/app/FileMenu.h"

#include <filesystem>
#include <system_error>

#include "platform/ProgramFolder.h"
#include "platform/Utf.h"

namespace orvel {

std::vector<TRecentMenuItem> RecentMenuItems(const TRecentFiles& Recent) {
  std::vector<TRecentMenuItem> items;
  for (int32_t i = int32_t(Recent.size()) - 1; i >= 0 && int32_t(items.size()) < kRecentMenuItems; --i) {
    std::u16string caption = u"&" + FromUtf8(std::to_string(items.size() + 1)) + u" ";
    // A "&" of the name is shown, not taken for the mnemonic.
    for (char16_t c : FromUtf8(BaseName(RecentPath(Recent[size_t(i)])))) {
      if (c == u'&') caption += u'&';
      caption += c;
    }
    items.push_back({std::move(caption), i});
  }
  return items;
}

std::string AbsoluteFilePath(const std::string& Path, const std::string& Folder) {
  if (Path.empty() || Path.front() == '/') return Path;
  return (std::filesystem::path(Folder) / Path).lexically_normal().string();
}

std::string AbsoluteFilePath(const std::string& Path) {
  if (Path.empty() || Path.front() == '/') return Path;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  return ec ? Path : AbsoluteFilePath(Path, folder.string());
}

std::string ProposedExportName(const std::string& OpenFile, const std::string& LastChosen) {
  if (LastChosen.empty()) return OpenFile + ".htm";
  return JoinPath(DirName(LastChosen), BaseName(OpenFile) + ".htm");
}

std::string EditorName(std::string_view Line) { return std::string(Line.substr(0, Line.find('='))); }

std::string EditorCommand(std::string_view Line) {
  const size_t eq = Line.find('=');
  return eq == std::string_view::npos ? std::string() : std::string(Line.substr(eq + 1));
}

std::u16string EditWithShortcut(int32_t Index) {
  if (Index < 0 || Index > 9) return {};
  return std::u16string(u"Alt+") + char16_t(u'0' + (Index + 1) % 10);
}

TEditorStart EditorStartOf(std::string_view Command) {
  if (Command.empty()) return TEditorStart::DefaultApplication;
  return Command.find('/') == std::string_view::npos ? TEditorStart::SearchPath : TEditorStart::Path;
}

}  // namespace orvel
