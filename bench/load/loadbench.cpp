// loadbench: loads the 100 MiB corpus files into a TOVSynStringList through
// LoadFromFile and times iconv converting the same bytes in the same run.
//
//   loadbench [CORPUS_DIR] [REPEATS]
//
// Each file is loaded in a child process of its own, so that peak memory
// (VmHWM) belongs to that file alone. Printed per file: the best load time
// and MB/s over REPEATS loads, peak memory after the loads and after every
// style ID has been written once (as a highlighter would), both also as a
// multiple of the file size, iconv's best time, and our speed / iconv's.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/common/BenchProcess.h"
#include "platform/CodePage.h"
#include "viewer/document/Ovstrings.h"

namespace {

struct Input {
  const char* file;
  const char* iconvFrom;
};

const Input kInputs[] = {
    {"ko-utf8-100m.txt", "UTF-8"},
    {"ko-cp949-100m.txt", "CP949"},
    {"ko-utf16le-100m.txt", "UTF-16"},
    {"ascii-100m.log", "UTF-8"},
};

struct Ours {
  double seconds = 0;
  long baseKiB = 0, loadedKiB = 0, styledKiB = 0;
  int32_t lines = 0;
  int encoding = 0;
};

Ours LoadInChild(const std::string& path, int repeats) {
  std::optional<Ours> r = bench::RunInChild([&] {
    orvel::Ansi();  // the code page tables are built once, outside the timing
    Ours r;
    r.baseKiB = bench::StatusKiB("VmRSS");
    orvel::TOVSynStringList list;
    r.seconds = bench::BestOf(repeats, [&] {
      const auto t0 = bench::Clock::now();
      list.LoadFromFile(path, orvel::teAuto);
      return bench::SecondsSince(t0);
    });
    r.loadedKiB = bench::StatusKiB("VmHWM");
    r.lines = list.GetCount();
    r.encoding = list.GetEncoding();
    for (int32_t row = 0; row < list.GetCount(); ++row) {
      int16_t* ids = list.GetStylesForWrite(row);
      for (int32_t c = 0; c < list.GetLength(row); ++c) ids[c] = 1;
    }
    r.styledKiB = bench::StatusKiB("VmHWM");
    return r;
  });
  if (r) return *r;
  Ours failed;
  failed.seconds = -1;
  return failed;
}

// Wall time of "iconv -f From -t UTF-16LE path > /dev/null", best of repeats.
double TimeIconv(const std::string& path, const char* from, int repeats) {
  return bench::BestOf(repeats, [&] { return bench::TimeProgram({"iconv", "-f", from, "-t", "UTF-16LE", path}); });
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "/tmp/orvel-corpus";
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  std::printf("%-20s %9s %8s %4s %9s %10s %10s %8s %8s %8s %9s %6s\n", "file", "MiB", "lines", "enc", "ours s",
              "ours MB/s", "peak MiB", "x size", "styled x", "iconv s", "iconv MB/s", "ratio");
  for (const Input& in : kInputs) {
    const std::string path = dir + "/" + in.file;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
      std::printf("%-20s missing\n", in.file);
      continue;
    }
    const double mb = double(st.st_size) / 1e6, mib = double(st.st_size) / 1048576.0;
    Ours ours = LoadInChild(path, repeats);
    double peer = TimeIconv(path, in.iconvFrom, repeats);
    std::printf("%-20s %9.1f %8d %4d %9.3f %10.0f %10.0f %8.2f %8.2f %8.3f %9.0f %6.2f\n", in.file, mib,
                ours.lines, ours.encoding, ours.seconds, mb / ours.seconds, ours.loadedKiB / 1024.0,
                ours.loadedKiB * 1024.0 / double(st.st_size), ours.styledKiB * 1024.0 / double(st.st_size),
                peer, peer > 0 ? mb / peer : 0.0, peer > 0 ? peer / ours.seconds : 0.0);
    std::fflush(stdout);
  }
  std::printf("ratio = iconv time / our time (>= 1.0: our whole load is at least as fast).\n"
              "x size = peak memory (VmHWM) / file size after loading; styled x = after every\n"
              "style ID has also been written once. enc = the encoding detected (teAuto):\n"
              "1 ANSI (code page 949), 2 UTF-16, 3 UTF-8.\n");
  return 0;
}
