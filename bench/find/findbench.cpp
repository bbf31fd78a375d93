// findbench: loads the 100 MiB corpus files into a line list and scans all
// of it for a text that is not there, as Find does (every option that
// changes the scan: exact case, folded case, whole words, backward). In the
// same run, interleaved with ours, it times grep -c -F and rg -c -F on the
// same file, each a whole process that reads the file (from the page
// cache) as a user's search would.
//
//   findbench [CORPUS_DIR] [REPEATS]
//
// Printed per file and search, over REPEATS runs of each: our minimum and
// median (the in-memory scan of the loaded text), GB/s of the stored text
// scanned at the median (UTF-16, or one byte a unit for lines whose units
// all lie below 0x100), grep's and rg's minimum and median, and the
// medians' ratios.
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
  const char* text;     // UTF-8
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
  std::printf("%-18s %-22s %7s %7s %6s %7s %7s %7s %7s %6s %6s\n", "file", "search", "min s", "med s", "GB/s",
              "grep min", "med", "rg min", "med", "/grep", "/rg");
  for (const Input& in : kInputs) {
    const std::string path = corpus + "/" + in.file;
    orvel::TOVStringList lines;
    lines.LoadFromFile(path, orvel::teAuto);
    if (lines.GetCount() == 0) {
      std::fprintf(stderr, "%s: nothing loaded\n", path.c_str());
      return 1;
    }
    double storedBytes = 0;
    for (int32_t i = 0; i < lines.GetCount(); ++i) {
      const orvel::TLineText t = lines.GetText(i);
      storedBytes += double(t.Length) * (t.Wide ? 2 : 1);
    }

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
      orvel::TPoint hit;
      std::string grepOut, rgOut;
      std::vector<std::string> grep = {"grep", s.grepFlags, "--", s.text, path};
      std::vector<std::string> rg = {"rg", s.grepFlags, "--no-config", "--", s.text, path};
      const std::vector<bench::Stats> t =
          bench::Interleaved(repeats, {[&] {
        const auto t0 = bench::Clock::now();
        const orvel::TSearchPattern pattern(text, o.MatchCase, o.WholeWords);
        hit = orvel::FindInLines(lines, pattern, o.Backward, start, o.Backward ? 0 : last);
        return bench::SecondsSince(t0);
                                       },
                                       [&] { return bench::TimeProgram(grep, &grepOut, true); },
                                       [&] { return bench::TimeProgram(rg, &rgOut, true); }});
      // rg -c prints nothing when it counts nothing.
      if (hit != orvel::kNoPoint || grepOut != "0" || !rgOut.empty())
        std::fprintf(stderr, "warning: \"%s\" occurs in %s (ours %d:%d, grep %s, rg %s)\n", s.text, in.file, hit.Y,
                     hit.X, grepOut.c_str(), rgOut.c_str());
      std::printf("%-18s %-22s %7.4f %7.4f %6.2f %7.4f %7.4f %7.4f %7.4f %6.2f %6.2f\n", in.file, s.label, t[0].min,
                  t[0].median, storedBytes / t[0].median / 1e9, t[1].min, t[1].median, t[2].min, t[2].median,
                  t[1].median / t[0].median, t[2].median / t[0].median);
      std::fflush(stdout);
    }
  }
  std::printf(
      "/grep, /rg = the peer's median / ours (above 1: ours is faster). Ours scans the loaded text in\n"
      "memory; grep and rg are whole processes reading the file's bytes. GB/s: the stored text (UTF-16,\n"
      "or a byte a unit for lines below U+0100) at our median.\n");
  return 0;
}
