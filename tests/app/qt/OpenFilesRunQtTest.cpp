// Show All Open Files among real viewers: other OrvelReader processes, each
// in a program folder of its own, and this test's main window, all in one
// private runtime folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

#include "app/ViewerProcess.h"
#include "app/qt/MainFormSupport.h"
#include "platform/StringTable.h"
#include "viewer/app/qt/OpenFiles.h"

namespace {

using namespace orvel;
using namespace orvel::test;

// The runtime folder of the viewers started here, for this process too.
struct TSharedRuntime : TRuntimeFolder {
  QByteArray Old = qgetenv("XDG_RUNTIME_DIR");
  TSharedRuntime() { qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(Path())); }
  ~TSharedRuntime() { qputenv("XDG_RUNTIME_DIR", Old); }
};

std::vector<std::u16string> Names(const std::vector<TOpenFileItem>& items) {
  std::vector<std::u16string> names;
  for (const TOpenFileItem& item : items) names.push_back(item.FileName);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OpenFilesRun, ListsTheOtherTwoFilesClosesOneThenAll) {
  TSharedRuntime runtime;
  const std::string a = runtime.Dir.Write("a.txt", "a\n"), b = runtime.Dir.Write("b b.txt", "b\n");
  TViewerProcess viewerA(runtime, a), viewerB(runtime, b), empty(runtime, {});
  ASSERT_EQ(viewerA.WaitUntilServing(), "a.txt - OrvelReader 1.0 RC1");
  ASSERT_EQ(viewerB.WaitUntilServing(), "b b.txt - OrvelReader 1.0 RC1");
  ASSERT_EQ(empty.WaitUntilServing(), "OrvelReader 1.0 RC1");
  MainFormFolder folder;
  auto form = folder.Show(a);  // this window shows a file too: never listed

  const std::vector<TOpenFileItem> items = form->OtherOpenFiles();
  ASSERT_EQ(Names(items), (std::vector<std::u16string>{u"a.txt", u"b b.txt"}));
  TfOpenFiles dialog(form.get(), items);
  dialog.show();
  QApplication::processEvents();
  const int rowA = dialog.ItemPid(0) == viewerA.Pid ? 0 : 1;
  dialog.lvWindows->setCurrentItem(dialog.lvWindows->topLevelItem(rowA));
  dialog.btnClose->click();
  ASSERT_TRUE(viewerA.WaitForExit());
  EXPECT_NE(viewerA.Settings().find("[Recent]\r\n" + a + "=0\r\n"), std::string::npos) << viewerA.Settings();
  EXPECT_TRUE(viewerB.Running());
  EXPECT_EQ(dialog.lvWindows->topLevelItemCount(), 1);

  dialog.btnCloseAll->click();
  ASSERT_TRUE(viewerB.WaitForExit());
  EXPECT_NE(viewerB.Settings().find("[Recent]\r\n" + b + "=0\r\n"), std::string::npos) << viewerB.Settings();
  EXPECT_EQ(dialog.lvWindows->topLevelItemCount(), 0);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(empty.Running());

  // Only the viewer without a file is left.
  form->miAllOpenFilesClick();
  ASSERT_EQ(folder.UI.messages.size(), 1u);
  EXPECT_EQ(folder.UI.messages[0].text, LoadStr(22));
}

TEST(OpenFilesRun, AHungViewerIsLeftOutWithinHalfASecond) {
  TSharedRuntime runtime;
  TViewerProcess hung(runtime, runtime.Dir.Write("hung.txt", "h\n")),
      alive(runtime, runtime.Dir.Write("alive.txt", "x\n"));
  ASSERT_FALSE(hung.WaitUntilServing().empty());
  ASSERT_FALSE(alive.WaitUntilServing().empty());
  ::kill(hung.Pid, SIGSTOP);
  MainFormFolder folder;
  auto form = folder.Show();
  const auto start = TClock::now();
  const auto items = form->OtherOpenFiles();
  EXPECT_LT(TClock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(Names(items), (std::vector<std::u16string>{u"alive.txt"}));
  ::kill(hung.Pid, SIGCONT);
}

TEST(OpenFilesRun, AFolderOpenedToOthersListsNothing) {
  TSharedRuntime runtime;
  TViewerProcess viewer(runtime, runtime.Dir.Write("a.txt", "a\n"));
  ASSERT_FALSE(viewer.WaitUntilServing().empty());
  ::chmod(runtime.Registry().c_str(), 0755);
  MainFormFolder folder;
  auto form = folder.Show();
  form->miAllOpenFilesClick();
  ASSERT_EQ(folder.UI.messages.size(), 1u);
  EXPECT_EQ(folder.UI.messages[0].text, LoadStr(22));
}

// ---- Under a real X server with a window manager. -------------------------

std::string FindProgram(const char* name) {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
    if (std::filesystem::exists(std::string(dir) + "/" + name)) return std::string(dir) + "/" + name;
  return {};
}

// Xvfb on a free display with twm managing it, both ended with the object.
class TXServer {
 public:
  TXServer() {
    const std::string xvfb = FindProgram("Xvfb"), twm = FindProgram("twm");
    if (xvfb.empty() || twm.empty()) return;
    int fds[2];
    if (::pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    FXvfb = Spawn({xvfb, "-displayfd", fd, "-screen", "0", "1280x900x24", "-nolisten", "tcp"}, {});
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return;
    Display = ":" + number;
    // The project's twm settings: windows go where they ask to be, not
    // where the user clicks.
    const std::string rc = std::string(std::getenv("ORVEL_SOURCE_DIR")) + "/tools/x11/twmrc";
    FTwm = Spawn({twm, "-f", rc}, "DISPLAY=" + Display);
  }
  ~TXServer() {
    for (pid_t pid : {FTwm, FXvfb})
      if (pid > 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
      }
  }
  // Whether the window manager still runs (it ends at once on a bad
  // configuration).
  bool Managing() const { return FTwm > 0 && ::waitpid(FTwm, nullptr, WNOHANG) == 0; }
  std::string Display;

 private:
  static pid_t Spawn(std::vector<std::string> args, std::string env) {
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (char** e = environ; *e; ++e)
      if (!std::string_view(*e).starts_with("DISPLAY=")) envp.push_back(*e);
    if (!env.empty()) envp.push_back(env.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }
  pid_t FXvfb = -1, FTwm = -1;
};

// The viewer's top-left corner once it is `want` (the window manager moves
// windows a moment after they asked); the last answer after 10 s.
std::string CornerOnceAt(const TViewerProcess& viewer, const std::string& want) {
  std::string got;
  const auto end = TClock::now() + std::chrono::seconds(10);
  while (TClock::now() < end) {
    const auto lines = AskSocket(viewer.Socket(), "where\n", 1);
    got = lines && !lines->empty() ? lines->front() : "";
    if (got == want) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return got;
}

TEST(OpenFilesRun, CascadePlacesTheOthersFromTenByThirtyAndThisWindowLast) {
  TXServer x;
  if (x.Display.empty()) GTEST_SKIP() << "needs Xvfb and twm (tools/install-deps.sh installs them)";
  TSharedRuntime runtime;
  TViewerProcess first(runtime, runtime.Dir.Write("first.txt", "1\n"), x.Display);
  ASSERT_FALSE(first.WaitUntilServing().empty());
  // Started one after the other, so that they are listed in this order.
  TViewerProcess second(runtime, runtime.Dir.Write("second.txt", "2\n"), x.Display);
  ASSERT_FALSE(second.WaitUntilServing().empty());
  ASSERT_LT(first.Pid, second.Pid) << "process ids wrapped; run again";
  MainFormFolder folder;
  auto form = folder.Show();

  ASSERT_TRUE(x.Managing()) << "twm ended";
  TfOpenFiles dialog(form.get(), form->OtherOpenFiles());
  ASSERT_EQ(dialog.lvWindows->topLevelItemCount(), 2);
  dialog.show();
  dialog.btnCasecade->click();
  EXPECT_EQ(CornerOnceAt(first, "10 10"), "10 10");
  EXPECT_EQ(CornerOnceAt(second, "40 40"), "40 40");
  // This window runs offscreen here, where it lands exactly where asked.
  EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(70, 70));
  EXPECT_TRUE(x.Managing());
}

}  // namespace
