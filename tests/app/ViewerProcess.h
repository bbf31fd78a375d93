#pragma once
// Real OrvelReader processes for the tests of the registry of running
// viewers: each in a fresh program folder of its own (the build's data
// linked in, a settings file that starts no update check), all sharing the
// test's private runtime folder; and a plain client of their sockets.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace orvel::test {

using TClock = std::chrono::steady_clock;

// A private runtime folder (mode 0700, as mkdtemp makes it) and the
// registry folder in it.
struct TRuntimeFolder {
  TempDir Dir;
  std::string Path() const { return Dir.Path(); }
  std::string Registry() const { return Dir.File("orvelreader"); }
  std::string Socket(pid_t pid) const { return Registry() + "/" + std::to_string(pid); }
};

// The answer lines of one connection to socket: request written, then lines
// read until count lines came, the peer closed, or timeoutMs passed.
// Nothing when the connection failed.
inline std::optional<std::vector<std::string>> AskSocket(const std::string& socket, const std::string& request,
                                                         size_t count, int timeoutMs = 2000) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) {
    if (fd >= 0) ::close(fd);
    return std::nullopt;
  }
  std::string got;
  std::vector<std::string> lines;
  const auto end = TClock::now() + std::chrono::milliseconds(timeoutMs);
  while (lines.size() < count && TClock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    char buf[4096];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    got.append(buf, size_t(n));
    for (size_t nl; lines.size() < count && (nl = got.find('\n')) != std::string::npos; got.erase(0, nl + 1))
      lines.push_back(got.substr(0, nl));
  }
  ::close(fd);
  return lines;
}

class TViewerProcess {
 public:
  // Starts OrvelReader on file (none when empty) with the runtime folder;
  // display: an X display to show on, else the offscreen platform.
  TViewerProcess(const TRuntimeFolder& runtime, const std::string& file, const std::string& display = {})
      : FRuntime(runtime) {
    namespace fs = std::filesystem;
    const std::string bin = std::getenv("ORVEL_BIN_DIR");
    Program = FDir.File("OrvelReader");
    fs::copy_file(bin + "/OrvelReader", Program);
    for (const char* name : {"syntax", "Fonts", "langlink.ini"})
      fs::create_symlink(bin + "/" + name, FDir.File(name));
    FDir.Write("OrvelReader.ini", "[Option]\r\nCheckUpdate=0\r\n");
    std::vector<std::string> env{"XDG_RUNTIME_DIR=" + runtime.Path(),
                                 display.empty() ? "QT_QPA_PLATFORM=offscreen" : "QT_QPA_PLATFORM=xcb"};
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    for (char** e = environ; *e; ++e) {
      const std::string_view v(*e);
      if (!v.starts_with("QT_QPA_PLATFORM=") && !v.starts_with("XDG_RUNTIME_DIR=") && !v.starts_with("DISPLAY="))
        env.emplace_back(v);
    }
    std::vector<char*> envp, argv{Program.data()};
    if (!file.empty()) argv.push_back(const_cast<char*>(file.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Standard error goes to a file of the program folder, for the tests
    // that read what the viewer said.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, FDir.File("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    if (posix_spawn(&Pid, Program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~TViewerProcess() {
    if (Pid > 0 && !FEnded) {
      ::kill(Pid, SIGKILL);
      ::waitpid(Pid, nullptr, 0);
    }
  }
  TViewerProcess(const TViewerProcess&) = delete;
  TViewerProcess& operator=(const TViewerProcess&) = delete;

  std::string Socket() const { return FRuntime.Socket(Pid); }
  // Asks "hello" until the viewer answers with a caption (it serves from
  // its first showing on); the caption, or empty after timeoutMs.
  std::string WaitUntilServing(int timeoutMs = 30000) const {
    const auto end = TClock::now() + std::chrono::milliseconds(timeoutMs);
    while (TClock::now() < end && Running()) {
      if (const auto lines = AskSocket(Socket(), "hello\n", 2, 1000); lines && lines->size() == 2)
        return lines->front();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
  }
  // Whether it still runs (an ended process is reaped here).
  bool Running() const {
    if (FEnded) return false;
    if (::waitpid(Pid, nullptr, WNOHANG) == Pid) FEnded = true;
    return !FEnded;
  }
  // Waits for the process to end by itself; false when it still runs after
  // timeoutMs.
  bool WaitForExit(int timeoutMs = 20000) const {
    const auto end = TClock::now() + std::chrono::milliseconds(timeoutMs);
    while (Running() && TClock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return !Running();
  }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(FDir.File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Settings() const { return ReadFile("OrvelReader.ini"); }

  std::string Program;
  pid_t Pid = -1;

 private:
  const TRuntimeFolder& FRuntime;
  TempDir FDir;
  mutable bool FEnded = false;
};

}  // namespace orvel::test
