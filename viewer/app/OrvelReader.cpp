// Program entry of the viewer.
#include <QApplication>

#include "platform/qt/QtPlatformUI.h"
#include "viewer/app/Main.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("OrvelReader 1.0 RC1"));
  orvel::QtPlatformUI ui;
  orvel::SetPlatformUI(&ui);
  TMainForm form;
  form.show();
  int rc = app.exec();
  orvel::SetPlatformUI(nullptr);
  return rc;
}
