#include "platform/InstanceFolder.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/InstanceRequests.h"

namespace orvel {
namespace {

std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", unsigned(mode & 07777));
  return text;
}

// Sockets of the folder with the process id they are named by.
template <class Visit>
void ForEachSocket(const std::string& folder, Visit visit) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const auto pid = ProcessIdOfSocketName(entry->d_name);
    if (!pid) continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) visit(*pid, path);
  }
  ::closedir(dir);
}

}  // namespace

std::string InstanceFolderIn(const std::string& runtimeFolder) { return runtimeFolder + "/orvelreader"; }

std::string PreparePrivateFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return folder + " cannot be made";
  struct stat st;
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return folder + " is not a folder";
  if (st.st_uid != ::geteuid()) return folder + " belongs to another user";
  if ((st.st_mode & 07777) != 0700) return folder + " has mode " + ModeText(st.st_mode) + ", not 0700";
  return {};
}

std::vector<int64_t> RegisteredProcesses(const std::string& folder) {
  std::vector<int64_t> pids;
  ForEachSocket(folder, [&](int64_t pid, const std::string&) { pids.push_back(pid); });
  std::sort(pids.begin(), pids.end());
  return pids;
}

void RemoveStaleSockets(const std::string& folder) {
  ForEachSocket(folder, [](int64_t pid, const std::string& path) {
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) ::unlink(path.c_str());
  });
}

}  // namespace orvel
