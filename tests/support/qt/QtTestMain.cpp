// Entry of the widget tests: one QApplication for the whole program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Every shown main window serves itself in the registry of running
  // viewers, in the runtime folder: each test program has its own, so tests
  // never meet the user's viewers or those of another test program.
  QTemporaryDir runtime;
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  QApplication app(argc, argv);
  // Qt's own dialogs keep their state (the file dialog's last folder and
  // history) in the user's QtProject.conf. Test programs run side by side
  // would share and lock that one file, and a dialog would start in a
  // folder another test left behind; each program keeps its own instead.
  QTemporaryDir qtSettings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qtSettings.path());
  return RUN_ALL_TESTS();
}
