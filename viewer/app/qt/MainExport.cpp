// TMainForm: File > Save as HTML. The page writer runs on this thread with
// the busy cursor; once a page has taken longer than a moment, a progress
// dialog shows how far it is and lets the user cancel it. Until then no
// event is handled, and afterwards the dialog is modal, so the document
// cannot change under the writer.
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QProgressDialog>
#include <memory>

#include "platform/PlatformUI.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/qt/QtApplication.h"
#include "viewer/app/FileMenu.h"
#include "viewer/app/qt/Main.h"
#include "viewer/export/HtmlExport.h"
#include "viewer/highlight/Ovsynhighlighter.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel {

void TMainForm::CreateSaveDialog(const std::string& folder) {
  // Given its folder, the dialog does not start in the one it remembers
  // from other runs.
  SaveDialog1 = new QFileDialog(this, {}, QFile::decodeName(folder.c_str()));
  SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1->setFileMode(QFileDialog::AnyFile);
  SaveDialog1->setDefaultSuffix(QStringLiteral("html"));
  SaveDialog1->setNameFilter(QStringLiteral("HTML Files (*.html *.htm)"));
  // The dialog asks before it overwrites a file, and has no read-only box.
  SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, false);
  SaveDialog1->setOption(QFileDialog::ReadOnly, false);
  SaveDialog1->setSizeGripEnabled(true);
}

void TMainForm::SaveasHTML1Click() {
  if (Viewer->GetSynLang().empty() || Viewer->GetHighlighter().GetLang().empty() ||
      Viewer->GetLines().GetCount() == 0) {
    PlatformUI().ShowMessage(LoadStr(15), kAppTitle, MsgIcon::Information);
    return;
  }
  FSaveDialogFileName = ProposedExportName(FFileName, FSaveDialogFileName);
  if (!SaveDialog1) CreateSaveDialog(DirName(FSaveDialogFileName));
  SaveDialog1->selectFile(QFile::decodeName(FSaveDialogFileName.c_str()));
  if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty()) return;
  FSaveDialogFileName = QFile::encodeName(SaveDialog1->selectedFiles().first()).toStdString();
  // Handled here, not left to unwind through the menu's signal.
  try {
    ExportHtml(FSaveDialogFileName);
  } catch (const std::exception& e) {
    ShowException(&e, kAppTitle);
  }
}

bool TMainForm::ExportHtml(const std::string& fileName) {
  QElapsedTimer clock;
  clock.start();
  std::unique_ptr<QProgressDialog> progress;
  const auto tell = [&](int32_t rowsDone, int32_t rowCount) {
    if (!progress) {
      if (clock.elapsed() < ExportProgressDelayMs) return true;
      progress = std::make_unique<QProgressDialog>(QStringLiteral("Saving as HTML..."), QStringLiteral("Cancel"), 0,
                                                   rowCount, this);
      progress->setWindowTitle(windowTitle());
      progress->setWindowModality(Qt::ApplicationModal);
      // It goes when the page is done, and a late Cancel still counts.
      progress->setAutoReset(false);
      progress->setAutoClose(false);
      // Still busy, but the Cancel button can be pressed.
      QApplication::changeOverrideCursor(QCursor(Qt::BusyCursor));
      progress->show();
    }
    progress->setValue(rowsDone);
    // The dialog is modal: only it and timers see these events.
    QCoreApplication::processEvents();
    return !progress->wasCanceled();
  };
  const TLongTask exporting(FLongTasks);
  return orvel::ExportHtml(fileName, Viewer->GetLines(), Viewer->GetHighlighter(), FFileName, tell);
}

}  // namespace orvel
