// renewscout: tells the user when a newer OrvelReader exists. Started by the
// viewer with five values and an optional switch; see formMain.h.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "checker/qt/QtText.h"
#include "checker/qt/formMain.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf.h"
#include "platform/qt/QtPlatformUI.h"
#include "platform/qt/QtTranslations.h"

namespace {

void ShowException(const char* message) {
  QMessageBox::critical(nullptr, orvel::ToQ(orvel::kCheckerAppTitle), QString::fromUtf8(message));
}

// Shows an exception that escapes an event handler instead of ending the program.
class TApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      ShowException(e.what());
    } catch (...) {
      ShowException("");
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // The arguments exactly as given: Qt takes its own options out of argv.
  std::vector<std::u16string> args;
  for (int i = 0; i < argc; ++i) args.push_back(orvel::FromUtf8(argv[i]));

  TApplication app(argc, argv);
  QApplication::setApplicationName(orvel::ToQ(orvel::kCheckerAppTitle));
  QApplication::setApplicationVersion(QStringLiteral("1.0.0.5"));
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
    ShowException(e.what());
  } catch (...) {
    ShowException("");
  }
  orvel::SetPlatformUI(nullptr);
  return rc;
}
