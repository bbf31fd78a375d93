// Times the text viewer on one big highlighted file: the widest-line pass,
// re-wrapping the whole document in bitmap-font mode (what a resize costs with word wrap on)
// against iconv converting the same bytes, a full draw of a page at the
// first row and at the last page, and a one-row scroll.
//
// Usage: textview_bench FILE   (run offscreen: QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "viewer/document/Ovstrings.h"
#include "viewer/textview/StyleReplay.h"
#include "viewer/textview/SynLinesSource.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The median time of runs calls of f.
double Median(int runs, const std::function<void()>& f) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    f();
    t.push_back(Seconds(start));
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

// iconv -f UTF-8 -t UTF-16LE file > /dev/null, in seconds (-1 if it fails).
double TimeIconv(const char* file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>("iconv"),
                  const_cast<char*>("-f"),
                  const_cast<char*>("UTF-8"),
                  const_cast<char*>("-t"),
                  const_cast<char*>("UTF-16LE"),
                  const_cast<char*>(file),
                  nullptr};
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "iconv", &actions, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double t = Seconds(start);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? t : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  using namespace orvel;
  const char* file = argv[1];

  TOVSynTextViewer viewer;
  viewer.resize(1000, 800);
  viewer.show();
  QApplication::processEvents();
  viewer.SetSynLang(u"C++");
  auto start = Clock::now();
  viewer.GetLines().LoadFromFile(file);
  const double loadAndHighlight = Seconds(start);
  const int32_t lines = viewer.GetLines().GetCount();
  if (lines == 0) {
    std::fprintf(stderr, "nothing loaded from %s\n", file);
    return 1;
  }
  std::printf("file %s: %d lines; load + highlight + first layout %.3f s; styled drawing %s\n", file, lines,
              loadAndHighlight, viewer.GetStyledDrawing() ? "on" : "off (no C++ language found)");

  // Re-wrapping in bitmap-font mode at the viewer's width, five times.
  TSynLinesSource source(viewer.GetLines());
  QtTextMeasurer measurer;
  TOVTextLayout layout(source, measurer);
  layout.Options.WordWrap = true;
  layout.SetClientSize(viewer.viewport()->width(), viewer.viewport()->height());
  layout.SetLineHeight();
  int32_t widest = 0;
  const double widestPass = Median(5, [&] { widest = layout.ComputeMaxStrWidth(); });
  std::printf("widest line (bitmap font, every line read): %.1f ms, %d px\n", widestPass * 1e3, widest);
  const double wrap = Median(5, [&] { layout.MakeWrapedLines(); });
  const double iconv = std::min({TimeIconv(file), TimeIconv(file), TimeIconv(file)});
  std::printf("MakeWrapedLines (bitmap font, %d px): %.1f ms, %d rows\n", layout.ClientWidth(), wrap * 1e3,
              layout.RowCount);
  if (iconv > 0)
    std::printf("iconv -f UTF-8 -t UTF-16LE: %.1f ms; wrap / iconv = %.3f (target <= 0.5)\n", iconv * 1e3,
                wrap / iconv);
  else std::printf("iconv not available: no ratio\n");

  // The same in Windows-font mode, with the viewer's QFont (for comparison).
  layout.Options.UseBitmapFont = false;
  measurer.SetFont(viewer.font());
  layout.SetLineHeight();
  const double wrapFont = Median(3, [&] { layout.MakeWrapedLines(); });
  std::printf("MakeWrapedLines (Windows font \"%s\"): %.1f ms, %d rows\n",
              viewer.font().family().toUtf8().constData(), wrapFont * 1e3, layout.RowCount);

  // Full draws of a page.
  const int runs = 31;
  viewer.SetTopIndex(0);
  for (int i = 0; i < 5; ++i) viewer.DrawScreen(false);  // warm caches first
  const double drawTop = Median(runs, [&] { viewer.DrawScreen(false); });
  const int32_t last = viewer.GetRowCount() - viewer.GetPageRows() + 1;
  viewer.SetTopIndex(last);
  const double drawLast = Median(runs, [&] { viewer.DrawScreen(false); });
  std::printf(
      "draw of a page (%d rows): row 0 %.3f ms, last page (row %d) %.3f ms; last / first = %.3f (target <= 1.2)\n",
      viewer.GetPageRows(), drawTop * 1e3, last, drawLast * 1e3, drawLast / drawTop);

  // What the checkpoints save: the open style at the end of the document,
  // replayed from its start, against the look-up.
  const int32_t lastLine = lines - 1;
  const int32_t lastLen = viewer.GetLines().GetLength(lastLine);
  const double plain = Median(3, [&] { ReplayOpenStyle(source, lastLine, lastLen); });
  const double fast = Median(runs, [&] { viewer.GetLastStyle(viewer.GetRowCount() - 1); });
  std::printf("open style at the last row: plain replay from the start %.1f ms, checkpoints %.4f ms\n", plain * 1e3,
              fast * 1e3);

  // A page in Windows-font mode, drawn one character at a time with the font.
  viewer.SetUseBitmapFont(false);
  viewer.SetTopIndex(0);
  for (int i = 0; i < 3; ++i) viewer.DrawScreen(false);
  const double drawFont = Median(runs, [&] { viewer.DrawScreen(false); });
  std::printf("draw of a page in Windows-font mode (%d rows): %.3f ms\n", viewer.GetPageRows(), drawFont * 1e3);
  viewer.SetUseBitmapFont(true);

  // One-row scrolls down from the middle, and full redraws there.
  const int32_t middle = viewer.GetRowCount() / 2;
  viewer.SetTopIndex(middle);
  int32_t top = middle;
  const double scroll = Median(runs, [&] { viewer.SetTopIndex(++top); });
  const double drawMiddle = Median(runs, [&] { viewer.DrawScreen(false); });
  std::printf("one-row scroll at row %d: %.3f ms; full draw there %.3f ms; scroll / full = %.3f\n", middle,
              scroll * 1e3, drawMiddle * 1e3, scroll / drawMiddle);
  return 0;
}
