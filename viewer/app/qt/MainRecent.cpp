// TMainForm: the recent-file items of the File menu, and the two Tools
// commands that forget what the window remembers.
#include <QAction>
#include <QMenu>

#include "platform/qt/QtWide.h"
#include "viewer/app/FileMenu.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/SettingKeys.h"
#include "viewer/app/qt/Find.h"
#include "viewer/app/qt/Main.h"

namespace orvel {

namespace {

// Open1 .. Exit1: the items the File menu always has. Recent items and
// their separator stand after the eighth (N2).
constexpr qsizetype kFixedFileItems = 9;

}  // namespace

void TMainForm::RebuildRecentMenu() {
  while (miFile->actions().size() > kFixedFileItems) {
    QAction* item = miFile->actions().at(kFixedFileItems - 1);
    miFile->removeAction(item);
    // Later: a recent item's own click opens a file, which rebuilds this.
    item->deleteLater();
  }
  const std::vector<TRecentMenuItem> items = RecentMenuItems(FRecentFiles);
  if (items.empty()) return;
  for (const TRecentMenuItem& entry : items) {
    auto* item = new QAction(ToQ(entry.Caption), miFile);
    item->setData(entry.Tag);
    connect(item, &QAction::triggered, this, [this, item] { RecentFileClick(item); });
    miFile->insertAction(Exit1, item);
  }
  auto* separator = new QAction(miFile);
  separator->setSeparator(true);
  miFile->insertAction(Exit1, separator);
}

void TMainForm::RecentFileClick(QAction* item) {
  const int tag = item->data().toInt();
  if (tag < 0 || size_t(tag) >= FRecentFiles.size()) return;
  OpenFile(RecentPath(FRecentFiles[size_t(tag)]), teAuto);
}

void TMainForm::ClearRecentFiels1Click() {
  FRecentFiles.clear();
  FRecentEncodings.clear();  // kept for the recent files only
  RebuildRecentMenu();
}

void TMainForm::ClearFindHistory1Click() {
  fFind->ClearHistory();
  while (FIniFile->SectionExists(settings::kFindHistory)) FIniFile->EraseSection(settings::kFindHistory);
}

}  // namespace orvel
