// findbench: loads the 100 MiB corpus files into a line list and scans all
// of it for a text that is not there, as Find does (every option that
// changes the scan: exact case, folded case, whole words, backward). In the
// same run it times grep -c on the same file's bytes.
//
//   findbench [CORPUS_DIR] [REPEATS]
//
// Printed per file and search: the best time over REPEATS, GB/s of UTF-16
// scanned, grep's best time and GB/s of file bytes, and our speed / grep's.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/common/BenchProcess.h"
#include "platform/Utf.h"
#include "viewer/app/Search.h"
#include "viewer/document/Ovstrings.h"

namespace {

struct Search {
  const char* label;
  const char* text;  // UTF-8
  const char* options;  // c case, w whole words, b backward
  const char* grepFlags;
};

struct Input {
  const char* file;
  std::vector<Search> searches;
};

const Input kInputs[] = {
    {"ko-utf8-100m.txt",
     {{"exact", "연결이 끊겼다", "c", "-cF"},
      {"ignore case", "연결이 끊겼다", "", "-ciF"},
      {"whole words, backward", "연결이 끊겼다", "cwb", "-cwF"}}},
    {"ascii-100m.log",
     {{"exact", "request failed", "c", "-cF"},
      {"ignore case", "Request Failed", "", "-ciF"},
      {"whole words, backward", "request failed", "cwb", "-cwF"}}},
};

}  // namespace

int main(int argc, char** argv) {
  const std::string corpus = argc > 1 ? argv[1] : "/tmp/orvel-corpus";
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  orvel::FoldTable();  // built once per run, outside the timing
  std::printf("%-18s %-22s %9s %9s %9s %9s %7s\n", "file", "search", "ours s", "GB/s", "grep s", "GB/s",
              "ratio");
  for (const Input& in : kInputs) {
    const std::string path = corpus + "/" + in.file;
    orvel::TOVStringList lines;
    lines.LoadFromFile(path, orvel::teAuto);
    if (lines.GetCount() == 0) {
      std::fprintf(stderr, "%s: nothing loaded\n", path.c_str());
      return 1;
    }
    int64_t units = 0;
    for (int32_t i = 0; i < lines.GetCount(); ++i) units += lines.GetLength(i);
    const double utf16Bytes = double(units) * 2;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    const double fileBytes = double(std::ftell(f));
    std::fclose(f);

    for (const Search& s : in.searches) {
      orvel::TFindOptions o;
      for (const char* c = s.options; *c; ++c) {
        if (*c == 'c') o.MatchCase = true;
        if (*c == 'w') o.WholeWords = true;
        if (*c == 'b') o.Backward = true;
      }
      const std::u16string text = orvel::FromUtf8(s.text);
      const int32_t last = lines.GetCount() - 1;
      const orvel::TPoint start = o.Backward ? orvel::TPoint{lines.GetLength(last), last} : orvel::TPoint{0, 0};
      double best = 1e9;
      orvel::TPoint hit;
      for (int r = 0; r < repeats; ++r) {
        const auto t0 = bench::Clock::now();
        const orvel::TSearchPattern pattern(text, o.MatchCase, o.WholeWords);
        hit = orvel::FindInLines(lines, pattern, o.Backward, start, o.Backward ? 0 : last);
        best = std::min(best, bench::SecondsSince(t0));
      }
      std::string grepOut;
      const double grepBest = bench::BestOf(repeats, [&] {
        return bench::TimeProgram({"grep", s.grepFlags, "--", s.text, path}, &grepOut, true);
      });
      if (hit != orvel::kNoPoint || grepOut != "0")
        std::fprintf(stderr, "warning: \"%s\" occurs in %s (ours %d:%d, grep %s)\n", s.text, in.file, hit.Y,
                     hit.X, grepOut.c_str());
      std::printf("%-18s %-22s %9.4f %9.2f %9.4f %9.2f %7.2f\n", in.file, s.label, best, utf16Bytes / best / 1e9,
                  grepBest, fileBytes / grepBest / 1e9, grepBest / best);
    }
  }
  std::printf("ratio = grep's time / ours (above 1: ours is faster); ours scans UTF-16, grep the file's bytes\n");
  return 0;
}
