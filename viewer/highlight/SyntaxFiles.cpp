#include "viewer/highlight/SyntaxFiles.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/ProgramFolder.h"

namespace orvel {
namespace {

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// access() also answers "no" on a read-only file system, for root too.
bool IsWritableFolder(const std::string& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

}  // namespace

std::string UserSyntaxFolder() {
  const std::string user = UserDataFolder();
  return user.empty() ? std::string() : JoinPath(user, "syntax");
}

std::string FindSyntaxFile(const std::string& synDir, const std::string& fileName) {
  const std::string user = UserSyntaxFolder();
  if (!user.empty()) {
    std::string path = FindIgnoringCase(user, fileName);
    if (IsFile(path)) return path;
  }
  return FindIgnoringCase(synDir, fileName);
}

std::string LangLinkFilePath() {
  const std::string user = UserDataFolder();
  if (!user.empty()) {
    std::string path = FindIgnoringCase(user, "langlink.ini");
    if (IsFile(path)) return path;
  }
  return DataFilePath("langlink.ini");
}

std::string StyleFileWritePath(const std::string& loadedFrom) {
  const std::string user = UserSyntaxFolder();
  const std::string folder = DirName(loadedFrom);
  // The folders of an installed copy belong to the system, even for root.
  const bool own = (!user.empty() && folder == user) || !IsInstalledCopy();
  if (own && IsWritableFolder(folder)) return loadedFrom;
  return user.empty() ? std::string() : JoinPath(user, BaseName(loadedFrom));
}

}  // namespace orvel
