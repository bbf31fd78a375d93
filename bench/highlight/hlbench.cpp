// hlbench FILE LANG [REPEATS]: highlights FILE as LANG (with the program
// folder's syntax files) REPEATS times and builds its page as many times;
// prints the best time of each (and of loading it) and the throughput in MB/s of input.
// "stoppable" is the walk again as the window runs it, with a progress that
// could stop it (the old IDs kept aside until the walk is done).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/FileUtil.h"
#include "platform/Progress.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/export/HtmlExport.h"
#include "viewer/highlight/Ovsynhighlighter.h"

using namespace orvel;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: hlbench FILE LANG [REPEATS]\n");
    return 1;
  }
  const std::string file = argv[1];
  const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20;
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) {
    std::fprintf(stderr, "hlbench: cannot read %s\n", file.c_str());
    return 1;
  }
  TOVSynStringList lines;
  double load = 1e9;
  for (int i = 0; i < repeats; ++i) {
    auto t0 = Clock::now();
    lines.LoadFromFile(file, teAuto);
    load = std::min(load, std::chrono::duration<double>(Clock::now() - t0).count());
  }
  TOVSynHighlighter hl(DataFilePath("syntax"));
  hl.SetLang(FromUtf8(argv[2]));
  double walk = 1e9, page = 1e9;
  size_t pageSize = 0;
  for (int i = 0; i < repeats; ++i) {
    auto t0 = Clock::now();
    hl.Execute(&lines);
    auto t1 = Clock::now();
    pageSize = BuildHtmlPage(lines, hl, file).size();
    auto t2 = Clock::now();
    walk = std::min(walk, std::chrono::duration<double>(t1 - t0).count());
    page = std::min(page, std::chrono::duration<double>(t2 - t1).count());
  }
  struct : IProgress {
    bool Report(int64_t, int64_t) override { return true; }
  } goOn;
  double stoppable = 1e9;
  for (int i = 0; i < repeats; ++i) {
    auto t0 = Clock::now();
    hl.Execute(&lines, &goOn);
    stoppable = std::min(stoppable, std::chrono::duration<double>(Clock::now() - t0).count());
  }
  const double mb = double(bytes.size()) / 1e6;
  std::printf(
      "%s: %.1f MB, load %.2f ms, highlight %.2f ms (%.0f MB/s), stoppable %.2f ms, page %.2f ms (%.0f MB/s, %.1f MB "
      "out)\n",
      file.c_str(), mb, load * 1e3, walk * 1e3, mb / walk, stoppable * 1e3, page * 1e3, mb / page,
      double(pageSize) / 1e6);
  return 0;
}
