// renewscout: tells the user when a newer OrvelReader exists. Started by the
// viewer with five values and an optional switch; see formMain.h.
#include <QApplication>
#include <QIcon>
#include <exception>

#include "checker/qt/QtText.h"
#include "checker/qt/formMain.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtPlatformUI.h"
#include "platform/qt/QtTranslations.h"

int main(int argc, char** argv) {
  // The arguments exactly as given: Qt takes its own options out of argv.
  std::vector<std::u16string> args;
  for (int i = 0; i < argc; ++i) args.push_back(orvel::FromUtf8(argv[i]));

  orvel::TOrvelApplication app(argc, argv, orvel::kCheckerAppTitle);
  QApplication::setApplicationName(orvel::ToQ(orvel::kCheckerAppTitle));
  QApplication::setApplicationVersion(QStringLiteral("1.0.0.5"));
  // The viewer's icon: the checker belongs to it and has no desktop entry.
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(ORVEL_APP_ID)));
  orvel::InstallQtTranslations();
  orvel::QtPlatformUI ui;
  orvel::SetPlatformUI(&ui);
  int rc = 0;
  try {
    orvel::TfMain form(args, orvel::ProgramFolder());
    if (!form.GetTerminate()) {
      form.show();
      rc = app.exec();
    }
  } catch (const std::exception& e) {
    orvel::ShowException(&e, orvel::kCheckerAppTitle);
  } catch (...) {
    orvel::ShowException(nullptr, orvel::kCheckerAppTitle);
  }
  orvel::SetPlatformUI(nullptr);
  return rc;
}
