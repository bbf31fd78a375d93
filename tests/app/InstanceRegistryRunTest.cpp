// The registry as other programs meet it: a real OrvelReader serves its
// window on a socket of the private runtime folder, answers requests, and
// shrugs off clients that misbehave.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <random>

#include "app/ViewerProcess.h"

namespace {

using namespace orvel::test;

TEST(InstanceRegistryRun, AnswersHelloAndWhereAndEndsWithItsSocket) {
  TRuntimeFolder runtime;
  const std::string sample = runtime.Dir.Write("notes.txt", "one\ntwo\n");
  TViewerProcess viewer(runtime, sample);
  ASSERT_EQ(viewer.WaitUntilServing(), "notes.txt - OrvelReader 1.0 RC1");
  struct stat st;
  ASSERT_EQ(::stat(runtime.Registry().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);

  const auto hello = AskSocket(viewer.Socket(), "hello\r\n", 2);
  ASSERT_TRUE(hello && hello->size() == 2);
  EXPECT_EQ(hello->at(1), viewer.Program);
  // Several requests on one connection, answered in order.
  const auto moved = AskSocket(viewer.Socket(), "move 33 44\nwhere\n", 2);
  EXPECT_EQ(moved, (std::vector<std::string>{"ok", "33 44"}));

  EXPECT_EQ(AskSocket(viewer.Socket(), "close\n", 1), (std::vector<std::string>{"ok"}));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_FALSE(std::filesystem::exists(viewer.Socket()));
  // It closed as if its user had: the settings hold the window and the file.
  const std::string ini = viewer.Settings();
  EXPECT_NE(ini.find("Left=33\r\nTop=44\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[Recent]\r\n" + sample + "=0\r\n"), std::string::npos) << ini;
}

TEST(InstanceRegistryRun, ClientsThatMisbehaveLoseOnlyTheirConnection) {
  TRuntimeFolder runtime;
  TViewerProcess viewer(runtime, {});
  ASSERT_EQ(viewer.WaitUntilServing(), "OrvelReader 1.0 RC1");

  std::mt19937 random(14);
  std::string noise(64 * 1024, '\0');
  for (char& c : noise) c = char(random());
  const std::string megabyte(1 << 20, 'x');
  const struct {
    const char* label;
    std::string bytes;
  } clients[] = {
      {"a megabyte without a line end", megabyte},
      {"random bytes", noise},
      {"an unknown request before a good one", "bogus\nhello\n"},
      {"a request one byte too long", "hello" + std::string(4092, ' ') + "\nhello\n"},
      {"a move beyond the coordinates", "move 2147483647 2147483647\nhello\n"},
  };
  for (const auto& client : clients) {
    const auto answer = AskSocket(viewer.Socket(), client.bytes, 2, 1500);
    EXPECT_TRUE(!answer || answer->empty()) << client.label;
    EXPECT_TRUE(viewer.Running()) << client.label;
    EXPECT_EQ(AskSocket(viewer.Socket(), "hello\n", 2)->size(), 2u) << "after " << client.label;
  }
  // A client that says nothing is dropped after a second (the ask gives up
  // only after five).
  const auto start = TClock::now();
  EXPECT_EQ(AskSocket(viewer.Socket(), "", 1, 5000)->size(), 0u);
  EXPECT_LT(TClock::now() - start, std::chrono::seconds(4));
}

TEST(InstanceRegistryRun, AnotherUsersConnectionIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  TRuntimeFolder runtime;
  TViewerProcess viewer(runtime, {});
  ASSERT_FALSE(viewer.WaitUntilServing().empty());
  // Open the way for the other user, as a mistake of the folder's owner
  // would: only the check of the peer is left.
  for (const std::string& path : {runtime.Path(), runtime.Registry()}) ::chmod(path.c_str(), 0711);
  ::chmod(viewer.Socket().c_str(), 0777);
  const pid_t other = ::fork();
  if (other == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    // It may connect (the folder lets it), but is told nothing: the
    // viewer ends the connection at once, perhaps before the request is
    // even written.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, viewer.Socket().c_str(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(4);
    ::send(fd, "hello\nclose\n", 12, MSG_NOSIGNAL);
    pollfd p{fd, POLLIN, 0};
    char c;
    ::_exit(::poll(&p, 1, 1500) == 1 && ::recv(fd, &c, 1, 0) <= 0 ? 0 : 5);
  }
  int status = 0;
  ::waitpid(other, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
  EXPECT_TRUE(viewer.Running());
  EXPECT_EQ(AskSocket(viewer.Socket(), "hello\n", 2)->size(), 2u);
}

TEST(InstanceRegistryRun, AFolderOthersCanEnterTurnsTheRegistryOff) {
  TRuntimeFolder runtime;
  ASSERT_EQ(::mkdir(runtime.Registry().c_str(), 0755), 0);
  ::chmod(runtime.Registry().c_str(), 0755);  // whatever the umask made of it
  TViewerProcess viewer(runtime, {});
  // The window still opens: it answers nothing, and says why.
  const auto end = TClock::now() + std::chrono::seconds(30);
  while (viewer.ReadFile("stderr.txt").find("not listed") == std::string::npos && TClock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_NE(viewer.ReadFile("stderr.txt").find("has mode 0755, not 0700"), std::string::npos)
      << viewer.ReadFile("stderr.txt");
  EXPECT_TRUE(viewer.Running());
  EXPECT_FALSE(std::filesystem::exists(viewer.Socket()));
}

}  // namespace
