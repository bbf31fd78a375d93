#pragma once
// The folder of the running viewers' sockets (one per process, named by its
// process id; see InstanceRequests.h). Only the user may enter it: a socket
// there can only have been made by the user's own programs.
#include <cstdint>
#include <string>
#include <vector>

namespace orvel {

// The registry folder inside the user's runtime folder.
std::string InstanceFolderIn(const std::string& runtimeFolder);

// Makes folder with mode 0700 when it is missing. Empty when the folder is
// fit for the registry (a real folder, not a link, owned by this user, mode
// 0700); otherwise the reason, for a message.
std::string PreparePrivateFolder(const std::string& folder);

// The process ids of the sockets in folder, in increasing order.
std::vector<int64_t> RegisteredProcesses(const std::string& folder);

// Removes the sockets whose process has ended (a viewer that crashed leaves
// its socket behind).
void RemoveStaleSockets(const std::string& folder);

}  // namespace orvel
