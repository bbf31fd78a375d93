// loadbench: loads corpus files into a TOVSynStringList through LoadFromFile,
// each load a whole process of its own (the first load of a fresh process,
// as a user's open is), and times iconv converting the same file to UTF-16
// in the same run, interleaved with ours.
//
//   loadbench [CORPUS_DIR] [REPEATS] [FILE...]
//
// Without FILE the four 100 MiB files are loaded. Printed per file, over
// REPEATS runs of each: our minimum and median, the median's cost per MiB,
// peak memory (VmHWM) after the load and after every style ID has been
// written once (as a highlighter would), both as a multiple of the file
// size, iconv's minimum and median, and the ratios of minima and medians.
//
//   loadbench --once FILE [styled]
//
// is one load in this process: prints lines, encoding and peak KiB.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/BenchProcess.h"
#include "viewer/document/Ovstrings.h"

namespace {

const char* const kDefaultInputs[] = {"ko-utf8-100m.txt", "ko-cp949-100m.txt", "ko-utf16le-100m.txt",
                                      "ascii-100m.log"};

// iconv's name of a corpus file's encoding.
const char* IconvFrom(const std::string& file) {
  if (file.rfind("ko-cp949", 0) == 0) return "CP949";
  if (file.rfind("ko-utf16le", 0) == 0) return "UTF-16";
  return "UTF-8";
}

int LoadOnce(const char* path, bool styled) {
  orvel::TOVSynStringList list;
  list.LoadFromFile(path, orvel::teAuto);
  if (styled)
    for (int32_t row = 0; row < list.GetCount(); ++row) {
      int16_t* ids = list.GetStylesForWrite(row);
      for (int32_t c = 0; c < list.GetLength(row); ++c) ids[c] = 1;
    }
  std::printf("%d %d %ld\n", list.GetCount(), int(list.GetEncoding()), bench::StatusKiB("VmHWM"));
  return 0;
}

struct Once {
  int lines = 0, encoding = 0;
  long peakKiB = 0;
};

Once ParseOnce(const std::string& out) {
  Once o;
  std::sscanf(out.c_str(), "%d %d %ld", &o.lines, &o.encoding, &o.peakKiB);
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--once") == 0) return LoadOnce(argv[2], argc > 3);
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string dir = argc > 1 ? argv[1] : "/tmp/orvel-corpus";
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  std::vector<std::string> files(argv + std::min(argc, 3), argv + argc);
  if (files.empty()) files.assign(std::begin(kDefaultInputs), std::end(kDefaultInputs));
  std::printf("%-20s %7s %9s %3s %7s %7s %6s %6s %7s %7s %7s %6s %6s\n", "file", "MiB", "lines", "enc", "min s",
              "med s", "ms/MiB", "peak x", "styled", "iconv", "med", "r min", "r med");
  for (const std::string& file : files) {
    const std::string path = dir + "/" + file;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
      std::printf("%-20s missing\n", file.c_str());
      continue;
    }
    const double mib = double(st.st_size) / 1048576.0;
    std::string out;
    const std::vector<bench::Stats> t = bench::Interleaved(repeats, {[&] {
      return bench::TimeProgram({exe, "--once", path}, &out);
                                                                     },
                                                                     [&] {
      return bench::TimeProgram({"iconv", "-f", IconvFrom(file), "-t", "UTF-16LE", path});
    }});
    const Once loaded = ParseOnce(out);
    std::string styledOut;
    bench::TimeProgram({exe, "--once", path, "styled"}, &styledOut);
    const Once styled = ParseOnce(styledOut);
    const bench::Stats ours = t[0], iconv = t[1];
    std::printf("%-20s %7.1f %9d %3d %7.3f %7.3f %6.2f %6.2f %6.2f %7.3f %7.3f %6.2f %6.2f\n", file.c_str(), mib,
                loaded.lines, loaded.encoding, ours.min, ours.median, ours.median * 1000 / mib,
                loaded.peakKiB / 1024.0 / mib, styled.peakKiB / 1024.0 / mib, iconv.min, iconv.median,
                iconv.min / ours.min, iconv.median / ours.median);
    std::fflush(stdout);
  }
  std::printf(
      "Each load is a whole process. r min, r med = iconv's minimum / ours, median / ours (>= 1: ours\n"
      "is at least as fast). peak x = peak memory (VmHWM) / file size after the load; styled = after\n"
      "every style ID has also been written once. enc = the encoding detected (teAuto): 1 ANSI (code\n"
      "page 949), 2 UTF-16, 3 UTF-8.\n");
  return 0;
}
