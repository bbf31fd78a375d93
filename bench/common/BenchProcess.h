#pragma once
// What the benchmarks share: wall-clock timing, peak memory of a process,
// timing a program (a peer, or a benchmark's own one-shot mode) as a whole
// process, and the minimum and median of runs that take turns.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"), or -1.
inline long StatusKiB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0 && line[n] == ':') return std::atol(line.c_str() + n + 1);
  return -1;
}

// Wall time of one run of a program (looked up on PATH) with its input and
// error output on /dev/null and its output on /dev/null, or captured into
// *output (trailing line breaks removed). -1 when it could not run or
// failed; with anyStatus, any normal exit counts (grep -c exits 1 when it
// counts nothing).
inline double TimeProgram(const std::vector<std::string>& argv, std::string* output = nullptr,
                          bool anyStatus = false) {
  int fds[2] = {-1, -1};
  if (output && pipe(fds) != 0) return -1;
  const auto t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(output ? fds[1] : null, 1);
    dup2(null, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (output) {
    close(fds[1]);
    output->clear();
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) output->append(buf, size_t(n));
    close(fds[0]);
    while (!output->empty() && output->back() == '\n') output->pop_back();
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  const double seconds = SecondsSince(t0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return -1;
  return anyStatus || WEXITSTATUS(status) == 0 ? seconds : -1;
}

// The minimum and median of a set of timings (-1 for both when a run
// failed, that is when any timing is negative).
struct Stats {
  double min = -1, median = -1;
};
inline Stats StatsOf(std::vector<double> t) {
  if (t.empty() || *std::min_element(t.begin(), t.end()) < 0) return {};
  std::sort(t.begin(), t.end());
  const size_t n = t.size();
  return {t[0], n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2};
}

// Runs each of the timings once per round, in turn, for repeats rounds, so
// that every contender meets the same load of a shared machine; returns the
// statistics of each, in the order given.
inline std::vector<Stats> Interleaved(int repeats, const std::vector<std::function<double()>>& timings) {
  std::vector<std::vector<double>> all(timings.size());
  for (int r = 0; r < repeats; ++r)
    for (size_t i = 0; i < timings.size(); ++i) all[i].push_back(timings[i]());
  std::vector<Stats> out;
  for (auto& t : all) out.push_back(StatsOf(std::move(t)));
  return out;
}

}  // namespace bench
