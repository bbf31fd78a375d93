#pragma once
// Asking the other running viewers (platform/InstanceRequests.h): every
// question has a time-out, so a hung viewer is only left out.
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "platform/InstanceRequests.h"

namespace orvel {

// The process ids registered in the user's registry folder, this process
// left out; nothing when the folder is not fit (not the user's own with
// mode 0700).
std::vector<int64_t> OtherInstances();

struct TInstanceAnswer {
  int64_t Pid = 0;
  std::vector<std::string> Lines;  // unescaped
};

// Sends request to every viewer of pids at once and waits for answerLines
// lines from each, at most timeoutMs in all. The answers come in the order
// of pids; a viewer that did not answer in full is left out. Events are
// processed meanwhile (not user input), so this window still answers
// others that ask it at the same moment.
std::vector<TInstanceAnswer> AskInstances(const std::vector<int64_t>& pids, const TInstanceRequest& request,
                                          int answerLines, int timeoutMs);

// Sends request to one viewer and waits for its "ok" (at most timeoutMs);
// false when it did not come.
bool SendInstanceRequest(int64_t pid, const TInstanceRequest& request, int timeoutMs = 500);

}  // namespace orvel
