#include "platform/ProgramFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Utf.h"

#ifndef ORVEL_DATA_FROM_BINDIR
#error "The installed layout comes from the build (packaging/CMakeLists.txt)"
#endif

namespace orvel {
namespace fs = std::filesystem;
namespace {

TProgramFolder& FolderOverride() {
  static TProgramFolder folder;
  return folder;
}

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

bool HoldsLangLinks(const std::string& folder) {
  std::error_code ec;
  return fs::is_regular_file(JoinPath(folder, "langlink.ini"), ec);
}

// The program folder of the executable itself, found once: it cannot move
// while the program runs.
const TProgramFolder& OwnProgramFolder() {
  static const TProgramFolder folder = LocateProgramFolder(ExecutableFolder());
  return folder;
}

}  // namespace

std::string ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

TProgramFolder LocateProgramFolder(const std::string& exeFolder) {
  if (HoldsLangLinks(exeFolder)) return {exeFolder, false};
  for (const char* relative : {ORVEL_DATA_FROM_BINDIR, ORVEL_DATA_FROM_CHECKERDIR}) {
    std::string data = (fs::path(exeFolder) / relative).lexically_normal().string();
    while (data.size() > 1 && data.back() == '/') data.pop_back();
    if (HoldsLangLinks(data)) return {data, true};
  }
  return {exeFolder, false};
}

std::string ProgramFolder() {
  if (!FolderOverride().Folder.empty()) return FolderOverride().Folder;
  return OwnProgramFolder().Folder;
}

bool IsInstalledCopy() {
  if (!FolderOverride().Folder.empty()) return FolderOverride().Installed;
  return OwnProgramFolder().Installed;
}

void SetProgramFolder(const std::string& folder, bool installed) {
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  FolderOverride() = {f, installed};
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string FindIgnoringCase(const std::string& folder, const std::string& relative) {
  const std::string exact = JoinPath(folder, relative);
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  // Walk the parts one by one, each matched without regard to case.
  std::string current = folder;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string part = relative.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    std::string next = JoinPath(current, part);
    if (!fs::exists(next, ec)) {
      bool found = false;
      for (fs::directory_iterator it(current.empty() ? "." : current, ec), last; !ec && it != last;
           it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (SameIgnoringAsciiCase(name, part)) {
          next = JoinPath(current, name);
          found = true;
          break;
        }
      }
      if (!found) return exact;
    }
    current = next;
  }
  return current;
}

std::string DataFilePath(const std::string& relative) { return FindIgnoringCase(ProgramFolder(), relative); }

std::string DirName(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractFileExt(std::string_view path) {
  const size_t dot = path.find_last_of("./");
  if (dot == std::string_view::npos || path[dot] != '.') return {};
  return std::string(path.substr(dot));
}

std::u16string ExtensionOf(const std::string& path) { return FromUtf8(ExtractFileExt(path)); }

namespace {
std::string& UserFolderSetting() {
  static std::string folder;
  return folder;
}
}  // namespace

void SetUserDataFolder(const std::string& folder) {
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  UserFolderSetting() = f;
}

std::string UserDataFolder() { return UserFolderSetting(); }

std::string StandardUserDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return std::string(data) + "/OrvelReader";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) return {};
  return std::string(home) + "/.local/share/OrvelReader";
}

}  // namespace orvel
