#pragma once
// The update server of the checker's tests: update_server.py started on
// 127.0.0.1 for the whole test program. Files put into its root are served
// at the same path; /silent, /big and /error answer as the script says.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/TempDir.h"

extern char** environ;

namespace orvel::test {

class LocalServer {
 public:
  LocalServer() {
    const std::string script = CHECKER_TEST_DIR "/update_server.py";
    const std::string root = FDir.File("root"), portFile = FDir.File("port");
    std::filesystem::create_directories(root);
    FLog = FDir.File("log");
    const char* argv[] = {"python3", script.c_str(), root.c_str(), portFile.c_str(), FLog.c_str(), nullptr};
    if (posix_spawnp(&FPid, "python3", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) FPid = 0;
    for (int i = 0; FPid && i < 200 && FPort.empty(); ++i) {
      std::ifstream(portFile) >> FPort;
      if (FPort.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~LocalServer() {
    if (FPid) {
      kill(FPid, SIGTERM);
      waitpid(FPid, nullptr, 0);
    }
  }
  bool Running() const { return !FPort.empty(); }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + FPort + path; }
  std::u16string WideUrl(const std::string& path) const {
    const std::string u = Url(path);
    return std::u16string(u.begin(), u.end());
  }
  // Serves bytes at path (which begins with "/").
  void Serve(const std::string& path, std::string_view bytes) const { FDir.Write("root" + path, bytes); }
  // The requests so far, one "<path> <user agent>" per line.
  std::string Log() const {
    std::ifstream in(FLog);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static LocalServer& Shared() {
    static LocalServer server;
    return server;
  }

 private:
  TempDir FDir;
  std::string FLog, FPort;
  pid_t FPid = 0;
};

}  // namespace orvel::test
