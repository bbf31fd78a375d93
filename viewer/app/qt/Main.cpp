// TMainForm: construction, the first showing and the close.
#include "viewer/app/qt/Main.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/CodePage.h"
#include "platform/PlatformUI.h"
#include "platform/StringTable.h"
#include "platform/Utf.h"
#include "platform/qt/QtProgress.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/SettingKeys.h"
#include "viewer/app/StatusText.h"
#include "viewer/app/WindowPlacement.h"
#include "viewer/hexview/qt/Ovhexviewer.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel {

TMainForm::TMainForm(std::string commandLine, QWidget* parent)
    : QMainWindow(parent), FCommandLine(std::move(commandLine)) {
  FIniFile = std::make_unique<TMemIniFile>(SettingsFilePath());
  // Writing defaults over a file that could not be read would lose the
  // settings for good: the user is told once, and the file stays as it is.
  if (FIniFile->GetReadFailed())
    PlatformUI().ShowMessage(
        FromUtf8("Cannot read the settings file " + FIniFile->GetFileName() + ", changes will not be saved"),
        LoadStr(1505), MsgIcon::Warning);
  // Before anything decodes text or loads the bitmap fonts: the viewer's
  // constructor already loads them.
  SetAnsiCodePage(ReadSettingInt(*FIniFile, settings::CodePage));
  CreateControls();
  CreateMenus();
  CreatePopupMenu();
  CreateFindControls();
  ReadWindowPlacement();
  SetCurrentFile({});
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateControls() {
  setWindowTitle(QString::fromUtf16(kAppTitle));

  auto* client = new QWidget(this);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Viewer = new TOVSynTextViewer(client);
  HexViewer = new TOVHexViewer(client);
  layout->addWidget(Viewer);
  layout->addWidget(HexViewer);
  HexViewer->hide();
  setCentralWidget(client);

  QFont hexFont(QStringLiteral("Courier New"));
  hexFont.setStyleHint(QFont::TypeWriter);
  hexFont.setPixelSize(12);
  HexViewer->setFont(hexFont);

  Viewer->OnTopIndexChanged = [this](TOVSynTextViewer*) { ViewerTopIndexChanged(); };
  HexViewer->OnTopIndexChanged = [this](TOVHexViewer*) { ViewerTopIndexChanged(); };
  Viewer->OnDblClick = [this](TOVSynTextViewer*) { ViewerDblClick(); };
  HexViewer->OnDblClick = [this](TOVHexViewer*) { ViewerDblClick(); };
  Viewer->OnDropFiles = [this](TOVSynTextViewer*, const std::vector<std::string>& paths) { ViewerDropFiles(paths); };
  Viewer->OnKeyDown = [this](TOVSynTextViewer*, QKeyEvent* e) { ViewerKeyDown(e->key(), e->modifiers()); };
  HexViewer->OnKeyDown = [this](TOVHexViewer*, int key, Qt::KeyboardModifiers shift) {
    HexViewerKeyDown(key, shift);
  };
  Viewer->OnLongPass = [this](TOVSynTextViewer::TLongPass pass) -> std::unique_ptr<IProgress> {
    return std::make_unique<TQtProgress>(
        this, pass == TOVSynTextViewer::TLongPass::Wrap ? tr("Wrapping lines") : tr("Highlighting"));
  };

  StatusPanel0 = new QLabel(this);
  StatusPanel0->setFixedWidth(150);
  StatusPanel1 = new QLabel(QString::fromUtf16(kCreditText), this);
  statusBar()->addWidget(StatusPanel0);
  statusBar()->addWidget(StatusPanel1, 1);
  statusBar()->setSizeGripEnabled(true);
  statusBar()->setFixedHeight(std::max(19, statusBar()->sizeHint().height()));

  ScrollTimer = new QTimer(this);
  ScrollTimer->setInterval(1500);
}

void TMainForm::ReadWindowPlacement() {
  if (ReadSettingBool(*FIniFile, settings::WindowMax)) {
    setWindowState(windowState() | Qt::WindowMaximized);
    return;
  }
  const TWindowRect stored{
      ReadSettingInt(*FIniFile, settings::WindowLeft), ReadSettingInt(*FIniFile, settings::WindowTop),
      ReadSettingInt(*FIniFile, settings::WindowWidth), ReadSettingInt(*FIniFile, settings::WindowHeight)};
  std::vector<TWindowRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    screens.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  const TWindowRect shown = FitWindowPlacement(stored, screens);
  move(shown.Left, shown.Top);
  resize(shown.Width, shown.Height);
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (FShown || event->spontaneous()) return;
  FShown = true;
  FormShow();
}

void TMainForm::FormShow() {
  setWindowTitle(QString::fromUtf16(kAppTitle));
  LoadLangLinks();
  ApplySettings(false);
  ReadViewSwitches();
  ReadRecentFiles();
  RebuildRecentMenu();
  const std::string path = FStartFile ? *FStartFile : GetCommandLineFile(FCommandLine);
  // Opened from the event loop, once the window has been handed to the
  // system: the load may ask about a large file and show its progress, and
  // those dialogs need the window behind them.
  if (!path.empty())
    QMetaObject::invokeMethod(
        this, [this, path] { OpenFile(path, teAuto); }, Qt::QueuedConnection);
  ReadEditors();
  BuildEditWithMenu();
  if (ReadSettingBool(*FIniFile, settings::CheckUpdate)) LaunchChecker(true);
  StartInstanceServer();
}

bool TMainForm::InLongTask() const { return FLongTasks > 0 || Viewer->GetInLongPass(); }

void TMainForm::closeEvent(QCloseEvent* event) {
  // Refused while a pass over the document runs the event loop under its
  // progress: the close would empty the document under it.
  if (InLongTask()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TMainForm::FormClose() {
  // Nothing here may keep the program from ending.
  try {
    StopInstanceServer();
    CloseCurrentFile();
    WriteExitSettings();
    FIniFile->UpdateFile();
  } catch (...) {
  }
}

}  // namespace orvel
