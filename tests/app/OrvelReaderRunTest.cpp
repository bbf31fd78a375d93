// The real OrvelReader program, started on a sample in a fresh program
// folder of its own: what it shows, and what it leaves in its settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using orvel::test::TempDir;

struct TRun {
  int ExitCode = -1;
  std::string Output;
};

// Runs program with one argument (in folder, when given) and the test's
// switch that makes the window close itself once it has shown the file;
// gives up after 60 s.
TRun RunViewer(const std::string& program, const std::string& argument, const std::string& folder = {}) {
  int out[2];
  if (::pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<std::string> env{"ORVEL_CLOSE_AFTER_SHOW=1", "QT_QPA_PLATFORM=offscreen"};
  for (char** e = environ; *e; ++e)
    if (!std::string_view(*e).starts_with("QT_QPA_PLATFORM=")) env.emplace_back(*e);
  std::vector<char*> envp, argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  TRun run;
  if (spawned != 0) {
    ::close(out[0]);
    return run;
  }
  pollfd pfd{out[0], POLLIN, 0};
  char buf[4096];
  while (::poll(&pfd, 1, 60000) > 0) {
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    run.Output.append(buf, size_t(n));
  }
  ::close(out[0]);
  ::kill(pid, SIGKILL);  // no effect when it has ended by itself
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A program folder in dir: the executable copied (the program folder is
// where it lies), the data folders linked, settings that start no checker.
std::string MakeProgramFolder(const TempDir& dir) {
  const std::string bin = std::getenv("ORVEL_BIN_DIR");
  const std::string program = dir.File("OrvelReader");
  fs::copy_file(bin + "/OrvelReader", program);
  for (const char* name : {"syntax", "Fonts", "langlink.ini"}) fs::create_symlink(bin + "/" + name, dir.File(name));
  dir.Write("OrvelReader.ini", "[Option]\r\nCheckUpdate=0\r\n");
  return program;
}

TEST(OrvelReaderRun, ShowsTheSampleAndWritesItsSettingsAtExit) {
  const std::string bin = std::getenv("ORVEL_BIN_DIR");
  ASSERT_TRUE(fs::exists(bin + "/OrvelReader")) << "build the OrvelReader target first";
  TempDir dir;
  const std::string program = MakeProgramFolder(dir);
  // A name with spaces and Korean letters: the whole argument is the path.
  const std::string sample = dir.File("my notes/한글 이름.txt");
  fs::create_directories(dir.File("my notes"));
  fs::copy_file(bin + "/samples/korean-utf8.txt", sample);

  const TRun run = RunViewer(program, sample);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Output.find("caption=한글 이름.txt - OrvelReader 1.0 RC1\n"), std::string::npos) << run.Output;
  const std::string text = ReadFile(sample);
  const size_t lines = size_t(std::count(text.begin(), text.end(), '\n')) + (text.ends_with('\n') ? 0 : 1);
  EXPECT_NE(run.Output.find("status= Line 1 / " + std::to_string(lines) + "\n"), std::string::npos) << run.Output;

  const std::string ini = ReadFile(dir.File("OrvelReader.ini"));
  for (const std::string line : {"CheckUpdate=0", "Max=0", "Left=10", "Top=50", "Width=500", "Height=450",
                                 "WordWrap=0", "ShowLineNum=0", "BitmapFont=1"})
    EXPECT_NE(ini.find(line + "\r\n"), std::string::npos) << line << "\n" << ini;
  EXPECT_NE(ini.find("[Recent]\r\n" + sample + "=0\r\n"), std::string::npos) << ini;
}

// The arguments arrive split: the first is the file as it stands, quotes
// and spaces included, and the recent list records it with its folder.
TEST(OrvelReaderRun, TheFirstArgumentIsTheFileAsItStands) {
  TempDir dir;
  const std::string program = MakeProgramFolder(dir);
  dir.Write("docs/q.txt", "the wrong file\n");
  dir.Write("docs/lead.txt", "the wrong file\n");
  for (const std::string name : {"\"q\".txt", " lead.txt"}) {
    dir.Write("docs/" + name, "one\ntwo\n");
    const TRun run = RunViewer(program, name, dir.File("docs"));
    EXPECT_NE(run.Output.find("caption=" + name + " - OrvelReader 1.0 RC1\nstatus= Line 1 / 2\n"), std::string::npos)
        << name << ": " << run.Output;
    EXPECT_NE(ReadFile(dir.File("OrvelReader.ini")).find("\n" + dir.File("docs/" + name) + "=0\r\n"),
              std::string::npos)
        << name;
  }
}

}  // namespace
