#pragma once
// A main window in a program folder of its own: the build's data folders
// linked in, a settings file written by the test (always CheckUpdate=0, so
// no checker is started) and files to open.
#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/ProgramFolder.h"
#include "support/FakePlatformUI.h"
#include "support/TempDir.h"
#include "viewer/app/qt/Main.h"

namespace orvel::test {

// Calls act with the next modal window (a dialog in its exec, a message
// box) from inside that window's loop.
class OnNextModal {
 public:
  explicit OnNextModal(std::function<void(QWidget*)> act) {
    QObject::connect(&FTimer, &QTimer::timeout, [this, act] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        FTimer.stop();
        act(modal);
      }
    });
    FTimer.start(0);
  }
  bool Done() const { return !FTimer.isActive(); }

 private:
  QTimer FTimer;
};

class MainFormFolder {
 public:
  // settings: the text of OrvelReader.ini after its first lines "[Option]"
  // and "CheckUpdate=0" (so [Option] keys come first, without a header);
  // langlink: the registry, or the build's own when null.
  explicit MainFormFolder(const std::string& settings = {}, const char* langlink = nullptr)
      : FOldFolder(ProgramFolder()) {
    const std::string bin = std::getenv("ORVEL_BIN_DIR");
    for (const char* name : {"syntax", "Fonts"})
      std::filesystem::create_directory_symlink(bin + "/" + name, Dir.File(name));
    if (langlink) Dir.Write("langlink.ini", langlink);
    else std::filesystem::copy_file(bin + "/langlink.ini", Dir.File("langlink.ini"));
    Dir.Write("OrvelReader.ini", "[Option]\r\nCheckUpdate=0\r\n" + settings);
    SetProgramFolder(Dir.Path());
  }
  ~MainFormFolder() { SetProgramFolder(FOldFolder); }

  // A shown window (FormShow has run) that was given commandLine.
  std::unique_ptr<TMainForm> Show(const std::string& commandLine = {}) {
    auto form = std::make_unique<TMainForm>(commandLine);
    form->show();
    QApplication::processEvents();
    return form;
  }
  std::string Settings() const {
    std::string text;
    std::ifstream in(Dir.File("OrvelReader.ini"), std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
    return text;
  }

  TempDir Dir;
  ScopedFakeUI UI;

 private:
  std::string FOldFolder;
};

// count lines "line <i>" of text.
inline std::string NumberedLines(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += "line " + std::to_string(i) + "\n";
  return s;
}

}  // namespace orvel::test
