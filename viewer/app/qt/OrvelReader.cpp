// Program entry of the viewer.
#include <QIcon>
#include <QLabel>
#include <QTimer>
#include <cstdio>

#include "platform/ProgramFolder.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtPlatformUI.h"
#include "platform/qt/QtTranslations.h"
#include "viewer/app/FileOpening.h"
#include "viewer/app/qt/Main.h"

namespace {

// With ORVEL_CLOSE_AFTER_SHOW set, the window prints its caption and status
// text once it has shown the file and then closes as if the user closed it:
// the end-to-end tests drive the real program this way.
// A long load of the file shows its progress and runs the event loop: its
// end is waited for, so that the file is shown and the close is taken.
void CloseAfterShowWhenAsked(orvel::TMainForm& form) {
  if (!qEnvironmentVariableIsSet("ORVEL_CLOSE_AFTER_SHOW")) return;
  auto* timer = new QTimer(&form);
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, &form, [&form, timer] {
    if (form.InLongTask()) return;
    timer->stop();
    std::printf("caption=%s\nstatus=%s\n", form.windowTitle().toUtf8().constData(),
                form.StatusPanel0->text().toUtf8().constData());
    std::fflush(stdout);
    form.close();
  });
  timer->start();
}

void Run(orvel::TOrvelApplication& app, int argc, char** argv) {
  QApplication::setApplicationName(QString::fromUtf16(orvel::kAppTitle));
  orvel::InstallQtTranslations();
  // The installed desktop entry and icon carry the program's id.
  QGuiApplication::setDesktopFileName(QStringLiteral(ORVEL_APP_ID));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(ORVEL_APP_ID)));
  orvel::SetUserDataFolder(orvel::StandardUserDataFolder());
  orvel::QtPlatformUI ui;
  orvel::SetPlatformUI(&ui);
  struct TRestoreUI {
    ~TRestoreUI() { orvel::SetPlatformUI(nullptr); }
  } restoreUI;
  orvel::TMainForm form;
  // The arguments arrive split: the first one is the file, as it stands.
  form.SetStartFile(orvel::FileFromArguments(argc, argv));
  form.show();
  CloseAfterShowWhenAsked(form);
  app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  orvel::TOrvelApplication app(argc, argv, orvel::kAppTitle);
  // The exit code is 0 whatever happened; what went wrong has been shown.
  try {
    // QApplication took its own options out of argv: the rest names the file.
    Run(app, argc, argv);
  } catch (const std::exception& e) {
    orvel::ShowException(&e, orvel::kAppTitle);
  } catch (...) {
    orvel::ShowException(nullptr, orvel::kAppTitle);
  }
  return 0;
}
