// matchbench: what the Korean search modes cost beside the plain scan, on
// the 100 MiB corpus files. In one run, per file and search, the best of
// REPEATS for:
//   plain scan     the scan Find always had (TSearchPattern, FindInLines);
//   matcher        the same search as Find now runs it (TTextMatcher, with
//                  the options off it must pick the plain scan: same time);
//   initials       initial-consonant mode, ㄱ .. ㅎ standing for syllables;
//   jamo text      the Hangul matcher on a document that holds jamo;
//   count          every match of a frequent text counted (what the window
//                  does on a worker thread after the first hit);
// and once per document the scan for conjoining jamo (the viewer keeps its
// answer until the document changes).
//
//   matchbench [CORPUS_DIR] [REPEATS]
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/common/BenchProcess.h"
#include "platform/Utf.h"
#include "viewer/app/MatchCount.h"
#include "viewer/app/TextMatcher.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/textview/HangulJamo.h"

namespace {

template <class F>
double Best(int repeats, F&& f) {
  double best = 1e9;
  for (int r = 0; r < repeats; ++r) {
    const auto t0 = bench::Clock::now();
    f();
    best = std::min(best, bench::SecondsSince(t0));
  }
  return best;
}

// Times f, then prints the row with the note that note() gives afterwards.
template <class F, class N>
void Row(const char* file, const char* what, int repeats, double bytes, F&& f, N&& note) {
  const double seconds = Best(repeats, f);
  std::printf("%-18s %-34s %9.4f %8.2f  %s\n", file, what, seconds, bytes / seconds / 1e9,
              std::string(note()).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string corpus = argc > 1 ? argv[1] : "/tmp/orvel-corpus";
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  orvel::FoldTable();
  std::printf("%-18s %-34s %9s %8s\n", "file", "search", "best s", "GB/s");
  struct Input {
    const char* file;
    const char* missing;   // a text that is not in the file
    const char* initials;  // initial-consonant search, not in the file
    const char* frequent;  // counted
  } inputs[] = {{"ko-utf8-100m.txt", "연결이 끊겼다", "ㅋㅋㅋㅋㅋㅋㅋㅋ", "다"},
                {"ascii-100m.log", "request failed", "", "GET"}};
  for (const Input& in : inputs) {
    orvel::TOVStringList lines;
    lines.LoadFromFile(corpus + "/" + in.file, orvel::teAuto);
    if (lines.GetCount() == 0) {
      std::fprintf(stderr, "%s: nothing loaded\n", in.file);
      return 1;
    }
    double bytes = 0;  // the stored text's bytes: UTF-16, or one a unit for lines below U+0100
    for (int32_t i = 0; i < lines.GetCount(); ++i) {
      const orvel::TLineText t = lines.GetText(i);
      bytes += double(t.Length) * (t.Wide ? 2 : 1);
    }
    const int32_t last = lines.GetCount() - 1;
    bool holdsJamo = false;
    Row(
        in.file, "jamo scan of the document", repeats, bytes,
        [&] { holdsJamo = orvel::hangul::HoldsConjoiningJamo(lines); },
        [&] { return holdsJamo ? "holds jamo" : "none"; });
    const auto known = [&] { return holdsJamo; };

    const std::u16string missing = orvel::FromUtf8(in.missing);
    orvel::TFindOptions exact;
    exact.MatchCase = true;
    orvel::TTextHit found;
    const auto hitNote = [&] {
      return found.At == orvel::kNoPoint ? std::string() : "found at line " + std::to_string(found.At.Y);
    };
    Row(
        in.file, "plain scan, exact", repeats, bytes,
        [&] {
      const orvel::TSearchPattern pattern(missing, true, false);
      found.At = orvel::FindInLines(lines, pattern, false, {0, 0}, last);
        },
        hitNote);
    Row(
        in.file, "matcher, options off, exact", repeats, bytes,
        [&] {
      const orvel::TTextMatcher matcher(missing, exact, known);
      found = matcher.Find(lines, false, {0, 0}, last);
        },
        hitNote);
    if (*in.initials) {
      orvel::TFindOptions initials;
      initials.InitialConsonants = true;
      const std::u16string text = orvel::FromUtf8(in.initials);
      Row(
          in.file, "initials", repeats, bytes,
          [&] {
        const orvel::TTextMatcher matcher(text, initials, known);
        found = matcher.Find(lines, false, {0, 0}, last);
          },
          hitNote);
      Row(
          in.file, "jamo text (Hangul matcher), exact", repeats, bytes,
          [&] {
        const orvel::TTextMatcher matcher(missing, exact, [] { return true; });
        found = matcher.Find(lines, false, {0, 0}, last);
          },
          hitNote);
    }
    const std::u16string frequent = orvel::FromUtf8(in.frequent);
    const orvel::TTextMatcher counter(frequent, exact, known);
    orvel::TMatchCount count;
    const std::atomic<bool> cancel{false};
    Row(
        in.file, "count, exact", repeats, bytes, [&] { orvel::CountMatches(lines, counter, cancel, count); },
        [&] { return std::to_string(count.Total) + " matches of \"" + in.frequent + "\""; });
  }
  return 0;
}
