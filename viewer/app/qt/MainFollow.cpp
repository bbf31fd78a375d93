// TMainForm: View > Follow File. While it is on, the window watches the open
// text file and shows what is written to it as it arrives, as `tail -f`
// does: appended lines are added below (the view stays on the last page
// when it was there; a user who scrolled up stays put and the status bar
// says new lines came), and a file that shrinks or is replaced (log
// rotation) is re-opened from its start. The switch belongs to the window
// and is not saved; opening another file switches it off. Compressed files
// and files shown in the hex view are not followed.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <climits>

#include "platform/StringTable.h"
#include "platform/qt/QtWide.h"
#include "viewer/app/qt/Main.h"
#include "viewer/document/ByteSource.h"
#include "viewer/hexview/qt/Ovhexviewer.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel {

namespace {

constexpr int kNoteMs = 5000;  // how long the re-open note stays

}  // namespace

void TMainForm::CreateFollowItem() {
  FollowFile1 = View1->addAction(QStringLiteral("&Follow File"));
  FollowFile1->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
  FollowFile1->setCheckable(true);
  connect(FollowFile1, &QAction::triggered, this, [this] { FollowFile1Click(); });
  // Only a text file that lies on disk as it is shown can be followed.
  connect(View1, &QMenu::aboutToShow, this, [this] {
    FollowFile1->setEnabled(GetFollowing() ||
                            (!FFileName.empty() && HexViewer->isHidden() && !IsCompressedFile(FFileName)));
  });
  FFollower = std::make_unique<TFileFollower>();
  FFileWatch = std::make_unique<QtFileWatch>();
  FFileWatch->OnChange = [this] { FollowFileChanged(); };
}

bool TMainForm::GetFollowing() const { return FFollower->GetActive(); }

void TMainForm::FollowFile1Click() {
  if (GetFollowing() || FFileName.empty() || !HexViewer->isHidden()) {
    FFollowPath.clear();
    StopWatchingFile();
    FollowFile1->setChecked(false);
    return;
  }
  FFollowPath = FFileName;
  FollowOpenedFile(FFileName);
  if (!GetFollowing()) return;
  // Bytes written since the load come in at once, and the view goes to
  // the end, where following happens.
  Viewer->SetTopIndex(INT32_MAX);
  FollowFileChanged();
}

void TMainForm::FollowOpenedFile(const std::string& path) {
  if (FFollowPath.empty()) return;
  if (path != FFollowPath || !HexViewer->isHidden() || !FFollower->Start(path, Viewer->GetLines())) {
    FFollowPath.clear();
    StopWatchingFile();
    FollowFile1->setChecked(false);
    return;
  }
  FFileWatch->Watch(path);
  FollowFile1->setChecked(true);
}

void TMainForm::StopWatchingFile() {
  FFileWatch->Stop();
  FFollower->Stop();
}

void TMainForm::ShowFollowNote(int textId) {
  FFollowNote = textId;
  ShowDocumentPanel();
  if (textId) StatusPanel1->setText(StatusPanel1->text() + QStringLiteral("   ") + ToQ(LoadStr(textId)));
}

void TMainForm::FollowFileChanged() {
  // While a pass over the document lets the event loop run (its progress
  // shows), the new lines wait for the watch's next look: the pass holds
  // views of the lines (an export's threads read them).
  if (!GetFollowing() || InLongTask()) return;
  // The note about new lines goes once the user has come down to them.
  if (FFollowNote == 30 && Viewer->IsAtEnd()) ShowFollowNote(0);
  switch (FFollower->Check()) {
    case TFileFollower::TChange::None: return;
    case TFileFollower::TChange::Grew: {
      TOVSynStringList& lines = Viewer->GetLines();
      const TOVTextEncoding encoding = lines.GetEncoding();
      MatchesLinesChanging();
      Viewer->BeginAppend();
      int32_t first;
      {
        TLinesUpdate update(lines);
        first = FFollower->ReadAppended(lines);
      }
      Viewer->EndAppend(first < 0 ? lines.GetCount() : first);
      MatchesLinesChanged();
      // A text that was plain ASCII may have shown its encoding now.
      if (lines.GetEncoding() != encoding) ShowEncodingTick();
      if (!Viewer->IsAtEnd()) ShowFollowNote(30);
      else if (lines.GetEncoding() != encoding) ShowFollowNote(FFollowNote);
      // A burst larger than one read: take the rest in the next turn of the
      // event loop, so that input and drawing go on in between.
      if (FFollower->Check() == TFileFollower::TChange::Grew)
        QTimer::singleShot(0, this, [this] { FollowFileChanged(); });
      return;
    }
    case TFileFollower::TChange::Shrunk:
    case TFileFollower::TChange::Replaced: {
      const bool atEnd = Viewer->IsAtEnd();
      Refresh1Click();
      if (!GetFollowing()) return;
      if (atEnd) Viewer->SetTopIndex(INT32_MAX);
      ShowFollowNote(31);
      QTimer::singleShot(kNoteMs, this, [this] {
        if (FFollowNote == 31) ShowFollowNote(0);
      });
      return;
    }
  }
}

}  // namespace orvel
