// TMainForm: opening, closing and re-opening files, the switch between the
// text view and the hex view, and the caption, status bar and menus that
// follow the open file.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <sys/stat.h>

#include "platform/CodePage.h"
#include "platform/PlatformUI.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf.h"
#include "platform/qt/QtProgress.h"
#include "platform/qt/QtWide.h"
#include "viewer/app/FileMenu.h"
#include "viewer/app/ReadCheck.h"
#include "viewer/app/StatusText.h"
#include "viewer/app/qt/Main.h"
#include "viewer/document/ByteSource.h"
#include "viewer/hexview/qt/Ovhexviewer.h"
#include "viewer/highlight/LangLinks.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel {

namespace {

bool FileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool HoldsBinary(const std::string& path, bool compressed) {
  if (!compressed) return IsBinaryFile(path);
  const std::string head = ReadShownHead(path, kBinaryTestBytes);
  return LooksBinary(reinterpret_cast<const unsigned char*>(head.data()), head.size());
}

// The extension that picks the language: a compressed file's is that of
// its name without the compression extension (main.cpp.gz is C++).
std::u16string ShownExtension(const std::string& path, bool compressed) {
  return ExtensionOf(compressed ? WithoutCompressionExt(path) : path);
}

// The progress dialog's text while a file loads.
QString LoadingText(const std::string& path) {
  return TMainForm::tr("Loading %1").arg(QFile::decodeName(BaseName(path).c_str()));
}

}  // namespace

void TMainForm::OpenFile(std::string path, TOVTextEncoding encoding, bool remembered) {
  // Absolute, so that the recent list names the file from any folder.
  path = AbsoluteFilePath(path);
  if (!FileExists(path) || ReportUnreadable(path)) return;
  if (encoding == teAuto && remembered) encoding = GetRememberedEncoding(path);
  // A compressed file is tested by the text it holds.
  const bool compressed = IsCompressedFile(path);
  const std::u16string ext = ShownExtension(path, compressed);
  const bool binary = FindExtEntry(FExtLangMap, ext) < 0 && HoldsBinary(path, compressed);

  BusyCursor busy;
  // Whatever happens after the close, the window shows which file it is on
  // (none after a cancelled load).
  std::string shown = path;
  struct TFinally {
    TMainForm& Form;
    const std::string& Path;
    ~TFinally() {
      Form.SetCurrentFile(Path);
      Form.ShowEncodingTick();
    }
  } finally{*this, shown};

  CloseCurrentFile();
  if (binary) {
    ShowHexView(true);
    HexViewer->SetFileName(path);
    return;
  }
  ShowHexView(false);
  {
    TLinesUpdate update(Viewer->GetLines());
    // A long load shows its progress and can be cancelled; cancelled, the
    // document is as the close left it: empty.
    const TLongTask loading(FLongTasks);
    TQtProgress progress(this, LoadingText(path));
    if (!Viewer->GetLines().LoadFromFile(path, encoding, &progress)) {
      shown.clear();
      FollowOpenedFile({});  // nothing shown: nothing followed
      return;
    }
    Viewer->SetSynLang(LangOfExtension(FExtLangMap, ext));
  }
  Viewer->SetTopIndex(GetSavedTopIndex(path));
  Viewer->setFocus();
  FollowOpenedFile(path);
}

bool TMainForm::ReportUnreadable(const std::string& path) {
  const std::string reason = WhyUnreadable(path);
  if (reason.empty()) return false;
  PlatformUI().ShowMessage(CannotOpenText(path, reason), kAppTitle, MsgIcon::Warning);
  return true;
}

void TMainForm::CloseCurrentFile() {
  ClearMatches();  // before the lines go
  if (FFileName.empty()) return;
  RememberTopIndex(FRecentFiles, FFileName, Viewer->GetTopIndex());
  StopWatchingFile();
  HexViewer->CloseFile();
  Viewer->GetLines().Clear();
  Viewer->SetSynLang({});
  SetCurrentFile({});
  Viewer->show();
  HexViewer->hide();
  RebuildRecentMenu();
}

void TMainForm::SetCurrentFile(const std::string& path) {
  FFileName = path;
  if (path.empty()) StatusPanel0->setText(ToQ(NoFilePositionText()));
  setWindowTitle(ToQ(CaptionText(path)));
  const bool open = !path.empty();
  for (QAction* item : {Close1, Close2, Refresh1, SaveasHTML1, miEditWith->menuAction()}) item->setEnabled(open);
  miSyntaxHighlighting->menuAction()->setEnabled(open);
  Edit1->menuAction()->setVisible(open);
  ShowDocumentPanel();
}

void TMainForm::ShowDocumentPanel() {
  const TOVSynStringList& lines = Viewer->GetLines();
  StatusPanel1->setText(FFileName.empty() || Viewer->isHidden()
                            ? QString::fromUtf16(kCreditText)
                            : ToQ(DocumentPanelText(lines.GetEncoding(), lines.GetBigEndian(), GetAnsiCodePage(),
                                                    Viewer->GetSynLang())));
}

void TMainForm::ShowEncodingTick() {
  const int encoding = Viewer->GetLines().GetEncoding();
  for (QAction* item : EncodingGroup->actions())
    if (item->data().toInt() == encoding) item->setChecked(true);
}

int32_t TMainForm::GetSavedTopIndex(const std::string& path) const {
  return orvel::GetSavedTopIndex(FRecentFiles, path);
}

void TMainForm::ShowHexView(bool show) {
  if (show && HexViewer->isHidden()) {
    HexViewer->show();
    Viewer->hide();
    HexViewer->setFocus();
    if (!FFileName.empty() && HexViewer->GetFileName().empty()) HexViewer->SetFileName(FFileName);
  } else if (!show && Viewer->isHidden()) {
    Viewer->show();
    HexViewer->hide();
    Viewer->setFocus();
    if (!FFileName.empty() && Viewer->GetLines().GetCount() == 0) {
      const std::string name = HexViewer->GetFileName();
      bool loaded;
      {
        TLinesUpdate update(Viewer->GetLines());
        const TLongTask loading(FLongTasks);
        TQtProgress progress(this, LoadingText(name));
        loaded = Viewer->GetLines().LoadFromFile(name, teAuto, &progress);
        if (loaded) Viewer->SetSynLang(LangOfExtension(FExtLangMap, ShownExtension(name, IsCompressedFile(name))));
      }
      if (!loaded) {  // cancelled: the hex view again, as before the switch
        ShowHexView(true);
        return;
      }
    }
  }
  ShowDocumentPanel();
  ViewerTopIndexChanged();
}

void TMainForm::ViewerTopIndexChanged() {
  int64_t top = 0, rows = 0;
  if (!Viewer->isHidden()) {
    top = Viewer->GetTopIndex();
    rows = Viewer->GetRowCount();
  } else {
    top = HexViewer->GetTopIndex();
    rows = HexViewer->GetRowCount();
  }
  // An emptied viewer keeps its old top row until text arrives; with no
  // rows the panel reads "0 / 0", not "1 / 0".
  if (rows == 0) top = -1;
  const auto cap = [](int64_t v) { return int32_t(std::min<int64_t>(v, INT32_MAX)); };
  StatusPanel0->setText(ToQ(PositionText(cap(top), cap(rows))));
}

void TMainForm::Open1Click() {
  QFileDialog dialog(this);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // "*", not "*.*": most files here have no extension.
  dialog.setNameFilter(QStringLiteral("All Files (*)"));
  if (!FFileName.empty()) dialog.setDirectory(QFile::decodeName(DirName(FFileName).c_str()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenFile(QFile::encodeName(dialog.selectedFiles().first()).toStdString(), teAuto);
}

void TMainForm::Close1Click() { CloseCurrentFile(); }

void TMainForm::ReopenCurrentFile(TOVTextEncoding encoding) {
  // The whole re-open runs inside this update: its end shows the document
  // from the first row, after OpenFile restored the saved one. A file that
  // can no longer be read keeps what is shown.
  if (FileExists(FFileName) && ReportUnreadable(FFileName)) return;
  ClearMatches();
  TLinesUpdate update(Viewer->GetLines());
  Viewer->GetLines().Clear();
  Viewer->SetSynLang({});
  OpenFile(FFileName, encoding, false);
}

void TMainForm::Refresh1Click() {
  if (FFileName.empty()) return;
  if (!HexViewer->GetFileName().empty()) {
    HexViewer->CloseFile();
    HexViewer->SetFileName(FFileName);
  }
  ReopenCurrentFile(teAuto);
}

void TMainForm::EncodingClick(QAction* item) {
  if (FFileName.empty()) return;
  const auto encoding = TOVTextEncoding(item->data().toInt());
  RememberEncoding(FRecentEncodings, FFileName, encoding);  // for the next opening
  ReopenCurrentFile(encoding);
}

void TMainForm::HexView1Click() { ShowHexView(HexViewer->isHidden()); }

void TMainForm::ViewerDropFiles(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  CloseCurrentFile();
  OpenFile(paths.front(), teAuto);
}

void TMainForm::ViewerDblClick() { Open1Click(); }

void TMainForm::Exit1Click() { close(); }

}  // namespace orvel
