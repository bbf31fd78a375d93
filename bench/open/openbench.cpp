// openbench: opening a file in the main window as a user pays for it, a
// whole process from its start until the first page is drawn on the window,
// and in the same run, interleaved, "vim -R -u NONE -es +q FILE" on the same
// files.
//
//   openbench [CORPUS_DIR] [REPEATS] [FILE...]
//
// Without FILE the four 100 MiB files are opened. Every open is a process
// of its own with a fresh main window (offscreen), so that no open profits
// from an earlier one and peak memory belongs to that file alone; the size
// question is answered Yes. The window uses the default settings: no word
// wrap, bitmap fonts, no highlighting (".txt" and ".log" have no language).
// Printed: minimum and median of our whole process and of vim's, the time
// inside our process from OpenFile to the painted page (median), peak
// memory as a multiple of the file size, and vim's median / ours.
//
//   openbench --once PROGRAM_FOLDER FILE
//
// is one such open: prints the seconds from OpenFile to the painted page,
// rows, encoding and peak KiB, and ends at once.
#include <sys/stat.h>

#include <QApplication>
#include <QEvent>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/BenchProcess.h"
#include "platform/ProgramFolder.h"
#include "viewer/app/qt/Main.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

using orvel::TMainForm;

namespace {

const char* const kInputs[] = {"ko-utf8-100m.txt", "ko-cp949-100m.txt", "ko-utf16le-100m.txt", "ascii-100m.log"};

// Notes when the viewer's window area has been painted.
struct PaintWatch : QObject {
  bool painted = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted = true;
    return false;
  }
};

struct Result {
  double seconds = -1;
  long peakKiB = 0;
  int32_t rows = 0;
  int encoding = 0;
};

// A program folder of its own: the build's data, settings that start no
// update check.
std::string MakeProgramFolder() {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "openbench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) std::exit(1);
  for (const char* name : {"syntax", "Fonts", "langlink.ini"})
    fs::create_symlink(std::string(ORVEL_BIN_DIR) + "/" + name, dir + "/" + name);
  std::ofstream(dir + "/OrvelReader.ini") << "[Option]\r\nCheckUpdate=0\r\n";
  return dir;
}

// One open in this process; prints its result and ends the process at
// once, as the window would go on showing the file (the address space is
// still torn down before the parent sees the end).
[[noreturn]] void OpenOnce(const std::string& folder, const std::string& path) {
  orvel::SetProgramFolder(folder);
  int argc = 1;
  char name[] = "openbench";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  TMainForm form;
  form.resize(1000, 700);
  form.show();
  QApplication::processEvents();
  PaintWatch watch;
  form.Viewer->viewport()->installEventFilter(&watch);
  const auto t0 = bench::Clock::now();
  form.OpenFile(path, orvel::teAuto);
  while (!watch.painted) QApplication::processEvents(QEventLoop::AllEvents, 10);
  std::printf("%f %d %d %ld\n", bench::SecondsSince(t0), form.Viewer->GetRowCount(),
              int(form.Viewer->GetLines().GetEncoding()), bench::StatusKiB("VmHWM"));
  std::fflush(stdout);
  _exit(0);
}

double TimeVim(const std::string& path) { return bench::TimeProgram({"vim", "-R", "-u", "NONE", "-es", "+q", path}); }

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (argc == 4 && std::strcmp(argv[1], "--once") == 0) OpenOnce(argv[2], argv[3]);
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string dir = argc > 1 ? argv[1] : "/tmp/orvel-corpus";
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  std::vector<std::string> files(argv + std::min(argc, 3), argv + argc);
  if (files.empty()) files.assign(std::begin(kInputs), std::end(kInputs));
  const std::string folder = MakeProgramFolder();
  std::printf("%-20s %7s %9s %3s %7s %7s %7s %6s %7s %7s %6s\n", "file", "MiB", "rows", "enc", "min s", "med s",
              "paint", "peak x", "vim min", "med", "r med");
  for (const std::string& file : files) {
    const std::string path = dir + "/" + file;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
      std::printf("%-20s missing\n", file.c_str());
      continue;
    }
    const double mib = double(st.st_size) / 1048576.0;
    std::vector<Result> ours;
    const std::vector<bench::Stats> t = bench::Interleaved(repeats, {[&] {
      std::string out;
      const double s = bench::TimeProgram({exe, "--once", folder, path}, &out);
      Result r;
      std::sscanf(out.c_str(), "%lf %d %d %ld", &r.seconds, &r.rows, &r.encoding, &r.peakKiB);
      ours.push_back(r);
      return s;
                                                                     },
                                                                     [&] { return TimeVim(path); }});
    std::vector<double> paint;
    long peakKiB = 0;
    for (const Result& r : ours) {
      paint.push_back(r.seconds);
      peakKiB = std::max(peakKiB, r.peakKiB);
    }
    const Result& r = ours.back();
    std::printf("%-20s %7.1f %9d %3d %7.3f %7.3f %7.3f %6.2f %7.3f %7.3f %6.2f\n", file.c_str(), mib, r.rows,
                r.encoding, t[0].min, t[0].median, bench::StatsOf(paint).median, peakKiB / 1024.0 / mib, t[1].min,
                t[1].median, t[1].median / t[0].median);
    std::fflush(stdout);
  }
  std::filesystem::remove_all(folder);
  std::printf(
      "min s, med s = our whole process (start, open, first page painted), over the runs; paint =\n"
      "median from OpenFile to the painted page inside it. vim = \"vim -R -u NONE -es +q FILE\", the\n"
      "same number of runs, interleaved. r med = vim's median / ours (>= 1.0: we open at least as fast).\n"
      "peak x = the largest peak memory (VmHWM) of our runs / file size. enc = the encoding detected:\n"
      "1 ANSI (code page 949), 2 UTF-16, 3 UTF-8.\n");
  return 0;
}
