// The command-line exporter, run as users run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace orvel::test {
namespace {

// The exporter in the program folder, beside the test programs' folder.
std::string Exporter() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "orvelexport")
      .string();
}

struct Result {
  int status;
  std::string errors;
};

// env: assignments put before the command ("NAME=value ").
Result RunExporter(const TempDir& dir, const std::string& args, const std::string& env = "") {
  const std::string err = dir.File("stderr.txt");
  const int raw = std::system((env + Exporter() + " " + args + " 2>" + err).c_str());
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(OrvelExportTest, ExportsWithTheLanguageOfTheExtension) {
  TempDir dir;
  const std::string src = dir.Write("a&b.cpp", "int main() { return 0; } // done\n");
  const Result r = RunExporter(dir, "'" + src + "' " + dir.File("out.html"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string page = Read(dir.File("out.html"));
  EXPECT_TRUE(page.starts_with("<html>\r\n<head>\r\n<title>a&amp;b.cpp</title>"));
  EXPECT_NE(page.find("<span class=\"C++Keywords\">return</span>"), std::string::npos);
  EXPECT_NE(page.find("<span class=\"C++Comment\">// done</span><br>\r\n"), std::string::npos);
}

TEST(OrvelExportTest, TheUsersOwnLanguageLinksAndColoursAreUsedAsInTheViewer) {
  TempDir dir;
  const std::string user = dir.File("data/OrvelReader");
  std::filesystem::create_directories(user + "/syntax");
  std::ofstream(user + "/langlink.ini") << "C++=zz\n";
  std::ofstream(user + "/syntax/C++.sty") << "Normal=#000000,#FFFFFF\nItem0=#123456\n";
  const std::string src = dir.Write("a.zz", "return 0;\n");
  const Result r = RunExporter(dir, src + " " + dir.File("o.html"), "XDG_DATA_HOME=" + dir.File("data") + " ");
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string page = Read(dir.File("o.html"));
  EXPECT_NE(page.find("<span class=\"C++Keywords\">return</span>"), std::string::npos);
  EXPECT_NE(page.find("#123456"), std::string::npos);
}

TEST(OrvelExportTest, OptionsPickLanguageAndEncoding) {
  TempDir dir;
  // UTF-16LE without a mark: only a forced encoding reads it as text.
  const std::string src = dir.Write("notes.txt", std::string("i\0f\0 \0x\0", 8));
  EXPECT_EQ(RunExporter(dir, src + " " + dir.File("o.html")).status, 3) << "no language for .txt";
  ASSERT_EQ(RunExporter(dir, "--lang Python --encoding unicode " + src + " " + dir.File("o.html")).status, 0);
  EXPECT_NE(Read(dir.File("o.html")).find("<span class=\"PythonKeywords\">if</span> x<br>"), std::string::npos);
}

TEST(OrvelExportTest, FailuresSayWhatAndExitNonZero) {
  TempDir dir;
  const std::string src = dir.Write("a.c", "int x;\n");
  const std::string empty = dir.Write("e.c", "");
  struct {
    std::string args;
    int status;
    const char* says;
  } cases[] = {
      {"", 1, "usage"},
      {src + " " + dir.File("o.html") + " --encoding latin9", 1, "unknown encoding"},
      {"--bogus " + src + " o.html", 1, "unknown option"},
      {dir.File("missing.c") + " " + dir.File("o.html"), 2, "missing.c"},
      {dir.Path() + " " + dir.File("o.html"), 2, "folder"},
      {empty + " " + dir.File("o.html"), 2, "empty"},
      {"--lang NoSuchLanguage " + src + " " + dir.File("o.html"), 3, "NoSuchLanguage"},
      {src + " " + dir.File("no/such/folder/o.html"), 4, "o.html"},
  };
  for (const auto& c : cases) {
    const Result r = RunExporter(dir, c.args);
    EXPECT_EQ(r.status, c.status) << c.args << ": " << r.errors;
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << c.args << ": " << r.errors;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("o.html")));
}

TEST(OrvelExportTest, NeverWritesThePageOverItsInput) {
  TempDir dir;
  const std::string src = dir.Write("a.cpp", "int x;\n");
  ASSERT_EQ(::symlink("a.cpp", dir.File("link.cpp").c_str()), 0);
  ASSERT_EQ(::link(src.c_str(), dir.File("hard.cpp").c_str()), 0);
  for (const std::string& out : {src, dir.File("link.cpp"), dir.File("hard.cpp"), dir.Path() + "/./a.cpp"}) {
    const Result r = RunExporter(dir, src + " " + out);
    EXPECT_EQ(r.status, 4) << out;
    EXPECT_NE(r.errors.find("is the input file"), std::string::npos) << out << ": " << r.errors;
  }
  EXPECT_EQ(Read(src), "int x;\n");
}

}  // namespace
}  // namespace orvel::test
