// TMainForm: the matches of the last search, marked on screen and counted.
//
// 1. A hit of Find or Find Next makes a matcher for the search's text and
//    options (TextMatcher.h) and hands the viewer an OnGetLineMarks that
//    gives each drawn line's matches, found on first use and kept.
// 2. A worker thread counts the matches of the whole document
//    (MatchCount.h) while the window goes on; it reads the lines and
//    nothing else, and posts its end to the window.
// 3. With the count known, the status bar shows "n / m" for the selected
//    hit; Find Next with the same search only renumbers.
// 4. Before the document changes (closing, re-opening, lines appended to a
//    followed file) and when Escape clears the marks, the count is
//    cancelled and its thread joined, so no thread ever reads lines that
//    are changing; appended lines are counted again with the rest.
#include <QLabel>
#include <QStatusBar>
#include <atomic>
#include <optional>
#include <thread>
#include <unordered_map>

#include "viewer/app/MatchCount.h"
#include "viewer/app/qt/Main.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel {

namespace {

// Direction and origin change where a search starts, not what matches.
bool SameMatching(const TFindOptions& a, const TFindOptions& b) {
  return a.MatchCase == b.MatchCase && a.WholeWords == b.WholeWords && a.InitialConsonants == b.InitialConsonants;
}

// Lines whose marks are kept; beyond it they are found again.
constexpr size_t kKeptLines = 4096;

}  // namespace

std::unique_ptr<const TTextMatcher> TMainForm::MakeMatcher(const std::u16string& text, const TFindOptions& options) {
  return std::make_unique<const TTextMatcher>(text, options, [this] { return Viewer->HoldsConjoiningJamo(); });
}

struct TMainForm::TMatches {
  std::u16string Text;
  TFindOptions Options;
  std::unique_ptr<const TTextMatcher> Matcher;  // null while nothing is marked
  std::unordered_map<int32_t, std::vector<TTextSpan>> Spans;

  // The worker fills Pending; the window takes it into Count once the
  // worker has ended. Generation tells a stale report from the current one.
  std::thread Worker;
  std::atomic<bool> Cancel{false};
  TMatchCount Pending;
  std::optional<TMatchCount> Count;
  uint64_t Generation = 0;
};

void TMainForm::TMatchesDeleter::operator()(TMatches* matches) const {
  matches->Cancel = true;
  if (matches->Worker.joinable()) matches->Worker.join();
  delete matches;
}

bool TMainForm::GetMatchesShown() const { return FMatches && FMatches->Matcher; }

int64_t TMainForm::GetMatchCount() const {
  return GetMatchesShown() && FMatches->Count ? FMatches->Count->Total : -1;
}

void TMainForm::ShowMatches(const std::u16string& text, const TFindOptions& options, bool found) {
  const bool same = GetMatchesShown() && FMatches->Text == text && SameMatching(FMatches->Options, options);
  if (!found) {
    if (!same) ClearMatches();
    return;
  }
  if (same) {
    ShowMatchNumber();
    return;
  }
  if (!FMatches) FMatches.reset(new TMatches);
  StopMatchCount();
  TMatches& m = *FMatches;
  m.Text = text;
  m.Options = options;
  m.Matcher = MakeMatcher(text, options);
  m.Spans.clear();
  m.Count.reset();
  Viewer->OnGetLineMarks = [this](TOVSynTextViewer*, int32_t line, std::vector<TTextSpan>& spans) {
    TMatches& marks = *FMatches;
    auto known = marks.Spans.find(line);
    if (known == marks.Spans.end()) {
      if (marks.Spans.size() >= kKeptLines) marks.Spans.clear();
      std::u16string scratch;
      known = marks.Spans.emplace(line, LineMatches(Viewer->GetLines().GetView(line, scratch), *marks.Matcher)).first;
    }
    spans = known->second;
  };
  Viewer->DrawScreen(true);
  StartMatchCount();
}

void TMainForm::StartMatchCount() {
  TMatches& m = *FMatches;
  const uint64_t generation = m.Generation;
  const TOVStringList& lines = Viewer->GetLines();
  m.Worker = std::thread([this, &m, &lines, generation] {
    if (CountMatches(lines, *m.Matcher, m.Cancel, m.Pending))
      QMetaObject::invokeMethod(
          this, [this, generation] { MatchCountDone(generation); }, Qt::QueuedConnection);
  });
  ShowMatchNumber();
}

void TMainForm::MatchesLinesChanging() {
  if (GetMatchesShown()) StopMatchCount();
}

void TMainForm::MatchesLinesChanged() {
  if (!GetMatchesShown()) return;
  // The new lines may hold jamo, which the plain scan would not see.
  FMatches->Matcher = MakeMatcher(FMatches->Text, FMatches->Options);
  FMatches->Spans.clear();
  FMatches->Count.reset();
  StartMatchCount();
}

bool TMainForm::ClearMatches() {
  if (!GetMatchesShown()) return false;
  StopMatchCount();
  FMatches->Matcher.reset();
  FMatches->Spans.clear();
  FMatches->Count.reset();
  Viewer->OnGetLineMarks = nullptr;
  ShowMatchNumber();
  Viewer->DrawScreen(true);
  return true;
}

void TMainForm::StopMatchCount() {
  if (!FMatches) return;
  FMatches->Cancel = true;
  if (FMatches->Worker.joinable()) FMatches->Worker.join();
  FMatches->Cancel = false;
  ++FMatches->Generation;  // a report already posted is not taken
}

void TMainForm::MatchCountDone(uint64_t generation) {
  if (!GetMatchesShown() || generation != FMatches->Generation) return;
  if (FMatches->Worker.joinable()) FMatches->Worker.join();
  FMatches->Count = std::move(FMatches->Pending);
  ShowMatchNumber();
}

void TMainForm::ShowMatchNumber() {
  if (!StatusMatches) {
    StatusMatches = new QLabel(this);
    StatusMatches->setContentsMargins(4, 0, 8, 0);
    statusBar()->insertWidget(1, StatusMatches);
  }
  if (!GetMatchesShown() || !FMatches->Count) {
    StatusMatches->clear();
    return;
  }
  const TMatchCount& count = *FMatches->Count;
  // A hit that overlaps a counted match (Up finds "aa" at 1 in "aaa") is
  // numbered as the one it overlaps.
  const int64_t n =
      std::min(count.Total, MatchNumber(Viewer->GetLines(), *FMatches->Matcher, count, Viewer->GetSelStart()));
  StatusMatches->setText(QStringLiteral("%1 / %2").arg(n).arg(count.Total));
}

}  // namespace orvel
