// The page's body written by several threads at once. The rows are cut
// into bands; threads take bands in order, and for each band
//   1. find what it does to the stack of open runs (ScanMarks),
//   2. wait until the stack at its start is known, and pass on the stack
//      at its end to the next band (cheap: most bands leave it alone),
//   3. write it into their own buffer,
//   4. wait for its turn and put it into the page.
// Steps 1 and 3 run side by side; 2 and 4 go band after band. The calling
// thread is one of the workers; after each band it puts into the page it
// tells the progress callback, which may cancel the rest. A thread's
// buffer is used again for its next band, so it stays in that processor's
// cache and its memory is taken from the system only once. Bands are
// small, so that the first is ready early and the page in memory is one
// band per thread.
#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include "viewer/document/Ovstrings.h"
#include "viewer/export/HtmlPageText.h"

namespace orvel {
namespace {

constexpr int64_t kDefaultBandUnits = 32 << 10;
constexpr unsigned kMostThreads = 8;
// A step counter set to this has given up: every wait on it ends.
constexpr size_t kAbandoned = std::numeric_limits<size_t>::max();

class TBodyWriter {
 public:
  TBodyWriter(TPageBuffer& page, const TOVSynStringList& lines, const TSpanTags& tags, std::vector<int32_t> cuts,
              const TExportProgress& progress)
      : FPage(page), FLines(lines), FTags(tags), FCuts(std::move(cuts)), FStarts(FCuts.size()), FProgress(progress) {}

  // Runs on each thread until no band is left; caller: the thread that
  // asked for the body, the only one that tells the progress callback.
  void Work(bool caller) {
    TPageBuffer text;
    TMarkEffect effect;
    std::vector<int32_t> stack;
    for (size_t band; (band = FNext.fetch_add(1)) + 1 < FCuts.size();) {
      try {
        const int32_t first = FCuts[band], last = FCuts[band + 1];
        effect = ScanMarks(FLines, first, last);
        if (!Await(FStacksKnown, band)) return;
        stack = std::move(FStarts[band]);
        FStarts[band + 1] = stack;
        ApplyMarks(effect, FStarts[band + 1]);
        Advance(FStacksKnown, band);
        text.Clear();
        for (int32_t row = first; row < last; ++row) WriteLine(text, FLines, row, FTags, stack);
        if (!Await(FTurn, band)) return;
        FPage.AppendLarge(text.View());
        Advance(FTurn, band);
        if (caller && !Tell(last)) return;
      } catch (...) {
        Abandon(std::current_exception());
        return;
      }
    }
  }

  // The first failure of any thread, once all have ended; false when the
  // progress callback cancelled the work. The callback hears of the end
  // too, so that it always has a last say.
  bool Finish() {
    if (FFailure) std::rethrow_exception(FFailure);
    return !FCancelled && Tell(FLines.GetCount());
  }

 private:
  // Waits until the step has reached band; false once the work is
  // abandoned.
  bool Await(std::atomic<size_t>& step, size_t band) {
    for (size_t now; (now = step.load(std::memory_order_acquire)) < band;) step.wait(now);
    return step.load(std::memory_order_acquire) != kAbandoned;
  }
  // Band is done with this step; the next may go. An abandoned step stays
  // abandoned.
  void Advance(std::atomic<size_t>& step, size_t band) {
    size_t expected = band;
    if (step.compare_exchange_strong(expected, band + 1, std::memory_order_acq_rel)) step.notify_all();
  }
  // Tells the progress callback (on the calling thread), once per row
  // count; false, with the work abandoned, when it cancels.
  bool Tell(int32_t rowsDone) {
    if (!FProgress || rowsDone == FTold) return true;
    FTold = rowsDone;
    if (FProgress(rowsDone, FLines.GetCount())) return true;
    FCancelled = true;
    Abandon(nullptr);
    return false;
  }
  void Abandon(std::exception_ptr failure) {
    {
      std::lock_guard<std::mutex> lock(FFailureLock);
      if (!FFailure) FFailure = failure;
    }
    FNext.store(FCuts.size());
    for (std::atomic<size_t>* step : {&FStacksKnown, &FTurn}) {
      step->store(kAbandoned, std::memory_order_release);
      step->notify_all();
    }
  }

  TPageBuffer& FPage;
  const TOVSynStringList& FLines;
  const TSpanTags& FTags;
  const std::vector<int32_t> FCuts;  // band i is rows [FCuts[i], FCuts[i + 1])
  // The runs open at the start of each band, each written by the band
  // before it (in step 2, in band order).
  std::vector<std::vector<int32_t>> FStarts;
  std::atomic<size_t> FNext{0};
  std::atomic<size_t> FStacksKnown{0};  // bands that have passed on their end stack
  std::atomic<size_t> FTurn{0};         // bands put into the page
  const TExportProgress& FProgress;
  // Written and read by the calling thread only.
  int32_t FTold = 0;
  bool FCancelled = false;
  std::mutex FFailureLock;
  std::exception_ptr FFailure;
};

// Row boundaries of bands of at least bandUnits units each (a row counts
// its length plus one), from 0 to the row count.
std::vector<int32_t> CutBands(const TOVSynStringList& lines, int64_t bandUnits) {
  std::vector<int32_t> cuts{0};
  const int32_t count = lines.GetCount();
  for (int32_t row = 0; row < count;) {
    for (int64_t units = 0; units < bandUnits && row < count; ++row) units += lines.GetLength(row) + 1;
    cuts.push_back(row);
  }
  return cuts;
}

}  // namespace

bool WriteBody(TPageBuffer& page, const TOVSynStringList& lines, const TSpanTags& tags, TPageSharing sharing,
               const TExportProgress& progress) {
  std::vector<int32_t> cuts = CutBands(lines, sharing.BandUnits > 0 ? sharing.BandUnits : kDefaultBandUnits);
  const size_t bands = cuts.size() - 1;
  const size_t threads = std::min(
      bands, sharing.Threads > 0 ? size_t(sharing.Threads)
                                 : size_t(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads)));
  TBodyWriter writer(page, lines, tags, std::move(cuts), progress);
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(threads);
    try {
      for (size_t i = 1; i < threads; ++i) helpers.emplace_back([&writer] { writer.Work(false); });
    } catch (const std::system_error&) {
      // Fewer threads: the bands are shared among those there are.
    }
    writer.Work(true);
  }  // the helpers are joined here
  return writer.Finish();
}

}  // namespace orvel
