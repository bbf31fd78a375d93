// followbench: two measurements of reading logs.
//
//   followbench [CORPUS_DIR] [REPEATS] [SECONDS]
//
// 1. Following. A main window (offscreen) follows a log that a second
//    thread appends to at 100,000 lines a second (100 lines every
//    millisecond) for SECONDS. Every line starts with the monotonic time at
//    which it was written; each time the viewer has drawn what arrived, the
//    time since each new line's write is taken. Printed: lines written and
//    taken in, the median and worst time from write to drawn row, and the
//    worst lateness of a 10 ms timer on the window's thread (how long input
//    could have waited).
// 2. Compressed loads. LoadFromFile of "<file>.gz" for two 100 MiB corpus
//    files, each a whole process ("followbench --once FILE"), against
//    "zcat <file>.gz | iconv -f UTF-8 -t UTF-16LE" on the same file, turns
//    alternating; minimum and median of REPEATS runs of both.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/BenchProcess.h"
#include "platform/ProgramFolder.h"
#include "viewer/app/qt/Main.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

using orvel::TMainForm;

namespace {

int64_t NowNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

std::string MakeProgramFolder() {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "followbench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) std::exit(1);
  for (const char* name : {"syntax", "Fonts", "langlink.ini"})
    fs::create_symlink(std::string(ORVEL_BIN_DIR) + "/" + name, dir + "/" + name);
  std::ofstream(dir + "/OrvelReader.ini") << "[Option]\r\nCheckUpdate=0\r\n";
  return dir;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

struct FollowResult {
  long written = 0, taken = 0;
  double medianMs = 0, p99Ms = 0, worstMs = 0, worstTimerLagMs = 0;
};

FollowResult Follow(const std::string& folder, double seconds) {
  {
    orvel::SetProgramFolder(folder);
    int argc = 1;
    char name[] = "followbench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    const std::string log = folder + "/app.log";
    std::ofstream(log) << "start\n";
    TMainForm form;
    form.resize(1000, 700);
    form.show();
    QApplication::processEvents();
    form.OpenFile(log, orvel::teAuto);
    form.FollowFile1->trigger();

    FollowResult r;
    std::vector<double> latencies;
    latencies.reserve(size_t(seconds * 100000) + 1000);
    int32_t recorded = 1;  // the first line is "start"
    orvel::TOVSynTextViewer& viewer = *form.Viewer;
    auto shown = viewer.OnTopIndexChanged;
    viewer.OnTopIndexChanged = [&](orvel::TOVSynTextViewer* v) {
      if (shown) shown(v);
      const int64_t now = NowNs();
      const orvel::TOVSynStringList& lines = v->GetLines();
      std::u16string scratch;
      for (; recorded < lines.GetCount(); ++recorded) {
        std::u16string_view line = lines.GetView(recorded, scratch);
        if (line.empty() || line.back() != u'|') break;  // not complete yet
        int64_t t = 0;
        for (char16_t c : line) {
          if (c < u'0' || c > u'9') break;
          t = t * 10 + (c - u'0');
        }
        latencies.push_back(double(now - t) / 1e6);
      }
    };

    // The timer that stands for input: how late does it fire?
    double worstLag = 0;
    int64_t expected = NowNs() + 10000000;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      const int64_t now = NowNs();
      worstLag = std::max(worstLag, double(now - expected) / 1e6);
      expected = now + 10000000;
    });
    probe.start(10);

    std::atomic<bool> done{false};
    std::atomic<long> written{0};
    std::thread writer([&] {
      const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      timespec next;
      clock_gettime(CLOCK_MONOTONIC, &next);
      const int64_t end = NowNs() + int64_t(seconds * 1e9);
      std::string batch;
      long n = 0;
      while (NowNs() < end) {
        batch.clear();
        for (int i = 0; i < 100; ++i, ++n)
          batch += std::to_string(NowNs()) + " INFO worker-" + std::to_string(n % 16) +
                   " request handled in 12 ms, status 200, path /api/v1/items/" + std::to_string(n) + " |\n";
        if (::write(fd, batch.data(), batch.size()) < 0) break;
        written += 100;
        next.tv_nsec += 1000000;
        if (next.tv_nsec >= 1000000000) {
          next.tv_nsec -= 1000000000;
          ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
      }
      ::close(fd);
      done = true;
    });
    while (!done) QApplication::processEvents(QEventLoop::AllEvents, 5);
    // What was written last still comes in.
    const auto t0 = bench::Clock::now();
    while (recorded < written + 1 && bench::SecondsSince(t0) < 10)
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    writer.join();
    probe.stop();
    r.written = written;
    r.taken = long(latencies.size());
    r.medianMs = Percentile(latencies, 0.5);
    r.p99Ms = Percentile(latencies, 0.99);
    r.worstMs = latencies.empty() ? 0 : *std::max_element(latencies.begin(), latencies.end());
    r.worstTimerLagMs = worstLag;
    return r;
  }
}

int LoadOnce(const char* path) {
  orvel::TOVSynStringList list;
  list.LoadFromFile(path, orvel::teAuto);
  return list.GetCount() > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--once") == 0) return LoadOnce(argv[2]);
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string dir = argc > 1 ? argv[1] : "/tmp/orvel-corpus";
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const double seconds = argc > 3 ? std::max(1.0, std::atof(argv[3])) : 5.0;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string folder = MakeProgramFolder();

  const FollowResult f = Follow(folder, seconds);
  std::printf("Following a log written at 100,000 lines/s for %.0f s:\n", seconds);
  std::printf("  lines written %ld, taken in %ld\n", f.written, f.taken);
  std::printf("  write to drawn row: median %.1f ms, 99th percentile %.1f ms, worst %.1f ms\n", f.medianMs, f.p99Ms,
              f.worstMs);
  std::printf("  worst lateness of a 10 ms timer on the window's thread: %.1f ms\n\n", f.worstTimerLagMs);
  std::fflush(stdout);

  std::printf("%-24s %7s %9s %9s %9s %9s %7s\n", "gzip of", "MiB gz", "ours min", "ours med", "peer min", "peer med",
              "ratio");
  for (const char* file : {"ko-utf8-100m.txt", "ascii-100m.log"}) {
    const std::string gz = dir + "/" + file + ".gz";
    struct stat st;
    if (stat(gz.c_str(), &st) != 0) {
      std::printf("%-24s missing (run.sh makes it)\n", file);
      continue;
    }
    const std::vector<bench::Stats> t = bench::Interleaved(repeats, {[&] {
      return bench::TimeProgram({exe, "--once", gz});
                                                                     },
                                                                     [&] {
      return bench::TimeProgram({"sh", "-c", "zcat \"$0\" | iconv -f UTF-8 -t UTF-16LE", gz});
    }});
    const bench::Stats ours = t[0], peer = t[1];
    std::printf("%-24s %7.1f %9.3f %9.3f %9.3f %9.3f %7.2f\n", file, double(st.st_size) / 1048576.0, ours.min,
                ours.median, peer.min, peer.median, ours.median > 0 ? peer.median / ours.median : 0.0);
    std::fflush(stdout);
  }
  std::filesystem::remove_all(folder);
  std::printf(
      "ours = LoadFromFile of the .gz (decompress, detect, decode into lines), each run a whole\n"
      "process; peer = zcat FILE.gz | iconv -f UTF-8 -t UTF-16LE > /dev/null. Seconds, %d runs\n"
      "each, turns alternating. ratio = peer median / our median (>= 1.0: we are at least as fast).\n",
      repeats);
  return 0;
}
