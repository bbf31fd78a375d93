// TMainForm: File > Edit With, which hands the open file to one of the
// editors of [Editors]. The editor is started as a program with the file
// as its one argument: no shell sees the path, so spaces, quotes or "$" in
// it can never turn into a command.
#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <sys/stat.h>

#include "platform/Utf.h"
#include "platform/qt/QtWide.h"
#include "viewer/app/FileMenu.h"
#include "viewer/app/qt/Main.h"

namespace orvel {

void TMainForm::BuildEditWithMenu() {
  for (size_t i = 0; i < FEditors.size(); ++i) {
    QAction* item = miEditWith->addAction(ToQ(FromUtf8(EditorName(FEditors[i]))));
    item->setData(int(i));
    item->setShortcut(QKeySequence(ToQ(EditWithShortcut(int32_t(i)))));
    connect(item, &QAction::triggered, this, [this, item] { EditWithClick(item); });
  }
}

void TMainForm::EditWithClick(QAction* item) {
  struct stat st;
  if (FFileName.empty() || ::stat(FFileName.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return;
  const int tag = item->data().toInt();
  if (tag < 0 || size_t(tag) >= FEditors.size()) return;
  const std::string command = EditorCommand(FEditors[size_t(tag)]);
  const QString file = QFile::decodeName(FFileName.c_str());
  QString program = QFile::decodeName(command.c_str());
  // What cannot be started is not reported, as the system would show it.
  switch (EditorStartOf(command)) {
    case TEditorStart::DefaultApplication: QDesktopServices::openUrl(QUrl::fromLocalFile(file)); return;
    case TEditorStart::SearchPath:
      program = QStandardPaths::findExecutable(program);
      if (program.isEmpty()) return;
      break;
    case TEditorStart::Path: break;
  }
  QProcess::startDetached(program, {file});
}

}  // namespace orvel
