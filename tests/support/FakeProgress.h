#pragma once
// A progress that records every report and answers stop from report number
// StopAt (1-based) on; 0: never. And one that runs something at its second
// report, as the event loop may while a long task shows its progress.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Progress.h"

namespace orvel::test {

struct FakeProgress : IProgress {
  explicit FakeProgress(int stopAt = 0) : StopAt(stopAt) {}
  bool Report(int64_t done, int64_t total) override {
    Reports.push_back({done, total});
    return StopAt == 0 || int(Reports.size()) < StopAt;
  }
  int StopAt;
  std::vector<std::pair<int64_t, int64_t>> Reports;
};

struct ProgressThatRuns : IProgress {
  explicit ProgressThatRuns(std::function<void()> run) : Run(std::move(run)) {}
  bool Report(int64_t, int64_t) override {
    if (++Reports == 2) Run();
    return true;
  }
  std::function<void()> Run;
  int Reports = 0;
};

}  // namespace orvel::test
