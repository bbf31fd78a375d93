// openbench: the time from TMainForm::OpenFile to the first page drawn on
// the window, for the 100 MiB corpus files, and in the same run the time of
// "vim -R -u NONE -es +q FILE" on the same files.
//
//   openbench [CORPUS_DIR] [REPEATS]
//
// Every open runs in a child process of its own with a fresh main window
// (offscreen), so that no open profits from an earlier one and peak memory
// belongs to that file alone. The window uses the default settings: no word
// wrap, bitmap fonts, no highlighting (".txt" and ".log" have no language).
#include <sys/stat.h>

#include <QApplication>
#include <QEvent>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/common/BenchProcess.h"
#include "platform/ProgramFolder.h"
#include "viewer/app/qt/Main.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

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

Result OpenInChild(const std::string& folder, const std::string& path) {
  return bench::RunInChild([&] {
    orvel::SetProgramFolder(folder);
    int argc = 1;
    char name[] = "openbench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    Result r;
    TMainForm form;
    form.resize(1000, 700);
    form.show();
    QApplication::processEvents();
    PaintWatch watch;
    form.Viewer->viewport()->installEventFilter(&watch);
    const auto t0 = bench::Clock::now();
    form.OpenFile(path, orvel::teAuto);
    while (!watch.painted) QApplication::processEvents(QEventLoop::AllEvents, 10);
    r.seconds = bench::SecondsSince(t0);
    r.peakKiB = bench::StatusKiB("VmHWM");
    r.rows = form.Viewer->GetRowCount();
    r.encoding = form.Viewer->GetLines().GetEncoding();
    form.Viewer->viewport()->removeEventFilter(&watch);
    return r;
  }).value_or(Result{});
}

double TimeVim(const std::string& path) { return bench::TimeProgram({"vim", "-R", "-u", "NONE", "-es", "+q", path}); }

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "/tmp/orvel-corpus";
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string folder = MakeProgramFolder();
  std::printf("%-20s %7s %9s %4s %9s %9s %9s %6s\n", "file", "MiB", "rows", "enc", "ours s", "peak MiB", "vim s",
              "ratio");
  for (const char* file : kInputs) {
    const std::string path = dir + "/" + file;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
      std::printf("%-20s missing\n", file);
      continue;
    }
    Result best;
    double vim = 1e9;
    // Turns alternate, so that both see the same state of the page cache.
    for (int i = 0; i < repeats; ++i) {
      const Result r = OpenInChild(folder, path);
      if (r.seconds >= 0 && (best.seconds < 0 || r.seconds < best.seconds)) best = r;
      const double v = TimeVim(path);
      if (v >= 0) vim = std::min(vim, v);
    }
    if (vim == 1e9) vim = -1;
    std::printf("%-20s %7.1f %9d %4d %9.3f %9.0f %9.3f %6.2f\n", file, double(st.st_size) / 1048576.0, best.rows,
                best.encoding, best.seconds, best.peakKiB / 1024.0, vim,
                vim > 0 && best.seconds > 0 ? vim / best.seconds : 0.0);
    std::fflush(stdout);
  }
  std::filesystem::remove_all(folder);
  std::printf("ours = OpenFile until the first page is painted on the (offscreen) window, best of the\n"
              "runs, each in a fresh process and window. vim = \"vim -R -u NONE -es +q FILE\", best of\n"
              "the runs. ratio = vim time / our time (>= 1.0: we open at least as fast).\n"
              "enc = the encoding detected: 1 ANSI (code page 949), 2 UTF-16, 3 UTF-8.\n");
  return 0;
}
