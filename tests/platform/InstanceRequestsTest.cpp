// The requests running viewers send each other, how a connection's bytes
// become lines, and the registry folder's rules.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/InstanceFolder.h"
#include "platform/InstanceRequests.h"
#include "support/TempDir.h"

namespace {

using namespace orvel;
using orvel::test::TempDir;

TEST(InstanceRequests, OnlyWholeRequestsParse) {
  const struct {
    const char* line;
    std::optional<TInstanceRequest> want;
  } cases[] = {
      {"hello", TInstanceRequest{TRequestKind::Hello}},
      {"where", TInstanceRequest{TRequestKind::Where}},
      {"raise", TInstanceRequest{TRequestKind::Raise}},
      {"close", TInstanceRequest{TRequestKind::Close}},
      {"move 10 40", TInstanceRequest{TRequestKind::Move, 10, 40}},
      {"move -1280 0", TInstanceRequest{TRequestKind::Move, -1280, 0}},
      {"move 32767 -32768", TInstanceRequest{TRequestKind::Move, 32767, -32768}},
      {"move 32768 0", std::nullopt},
      {"move 0 -32769", std::nullopt},
      {"move 2147483647 -2147483648", std::nullopt},
      {"", std::nullopt},
      {"HELLO", std::nullopt},
      {"hello ", std::nullopt},
      {" hello", std::nullopt},
      {"move", std::nullopt},
      {"move 10", std::nullopt},
      {"move 10 ", std::nullopt},
      {"move  10 40", std::nullopt},
      {"move 10 40 ", std::nullopt},
      {"move +10 40", std::nullopt},
      {"move 1x 40", std::nullopt},
      {"move 10 99999999999", std::nullopt},
      {"move 0x10 4", std::nullopt},
      {"move 0 0", TInstanceRequest{TRequestKind::Move, 0, 0}},
      {"move 09 40", std::nullopt},
      {"move -0 40", std::nullopt},
      {"move - 40", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseInstanceRequest(c.line), c.want) << '"' << c.line << '"';
    if (c.want) {
      EXPECT_EQ(FormatInstanceRequest(*c.want), std::string(c.line) + "\n");
    }
  }
  EXPECT_FALSE(ParseInstanceRequest(std::string_view("hello\0", 6)));
}

TEST(InstanceRequests, LinesComeWholeWhateverTheChunks) {
  TLineReader reader(kMaxRequestBytes);
  reader.Feed("hel");
  EXPECT_FALSE(reader.Next());
  reader.Feed("lo\r\nmove 1");
  EXPECT_EQ(reader.Next(), "hello");
  EXPECT_FALSE(reader.Next());
  reader.Feed(" 2\n\nclose\n");
  EXPECT_EQ(reader.Next(), "move 1 2");
  EXPECT_EQ(reader.Next(), "");
  EXPECT_EQ(reader.Next(), "close");
  EXPECT_FALSE(reader.Next());
  EXPECT_FALSE(reader.Broken());
}

TEST(InstanceRequests, ALineBeyondTheLimitBreaksTheReaderForGood) {
  const std::string longest(kMaxRequestBytes, 'a');
  {
    TLineReader reader(kMaxRequestBytes);
    reader.Feed(longest + "\n");
    EXPECT_EQ(reader.Next(), longest);
    reader.Feed(longest);  // still within the limit without its end
    EXPECT_FALSE(reader.Broken());
    reader.Feed("a");
    EXPECT_TRUE(reader.Broken());
    reader.Feed("\nhello\n");
    EXPECT_FALSE(reader.Next());
  }
  {
    // Too long although its end came in the same chunk.
    TLineReader reader(kMaxRequestBytes);
    reader.Feed("hello\n" + longest + "a\nhello\n");
    EXPECT_EQ(reader.Next(), "hello");
    EXPECT_FALSE(reader.Next());
    EXPECT_TRUE(reader.Broken());
  }
  {
    // A megabyte without a line end keeps nothing.
    TLineReader reader(kMaxRequestBytes);
    for (int i = 0; i < 256; ++i) reader.Feed(std::string(4096, 'x'));
    EXPECT_TRUE(reader.Broken());
  }
}

TEST(InstanceRequests, EscapedLinesHoldLineBreaksAndComeBackUnchanged) {
  for (const char* text : {"plain.txt - OrvelReader 1.0 RC1", "a\nb.txt", "back\\slash\\n", "cr\r\n\\", "한글"}) {
    const std::string line = EscapeLine(text);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    EXPECT_EQ(UnescapeLine(line), text);
  }
}

TEST(InstanceRequests, SocketNamesAreProcessIds) {
  EXPECT_EQ(ProcessIdOfSocketName("4242"), 4242);
  EXPECT_EQ(ProcessIdOfSocketName("2147483647"), INT32_MAX);
  for (const char* name : {"", "0", "042", "-5", "12a", "2147483648", "99999999999", ".", "..", "4242.lock"})
    EXPECT_FALSE(ProcessIdOfSocketName(name)) << name;
}

// ---- The registry folder. --------------------------------------------------

void MakeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  ::close(fd);
}

TEST(InstanceFolder, OnlyAPrivateFolderOfThisUserIsFit) {
  TempDir dir;
  const std::string folder = InstanceFolderIn(dir.Path());
  EXPECT_EQ(PreparePrivateFolder(folder), "");
  struct stat st;
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_EQ(PreparePrivateFolder(folder), "");  // the second run finds it

  ::chmod(folder.c_str(), 0755);
  EXPECT_NE(PreparePrivateFolder(folder).find("0755"), std::string::npos) << PreparePrivateFolder(folder);

  // A link is not the folder, even to a private one.
  const std::string target = dir.File("elsewhere");
  ::mkdir(target.c_str(), 0700);
  const std::string link = dir.File("link");
  std::filesystem::create_directory_symlink(target, link);
  EXPECT_NE(PreparePrivateFolder(link), "");
  dir.Write("file", "x");
  EXPECT_NE(PreparePrivateFolder(dir.File("file")), "");
  EXPECT_NE(PreparePrivateFolder(dir.File("missing/orvelreader")), "");
}

TEST(InstanceFolder, SocketsOfEndedProcessesAreRemovedOthersKept) {
  TempDir dir;
  const std::string folder = InstanceFolderIn(dir.Path());
  ASSERT_EQ(PreparePrivateFolder(folder), "");
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string own = std::to_string(::getpid());
  MakeSocket(folder + "/" + std::to_string(ended));
  MakeSocket(folder + "/" + own);
  MakeSocket(folder + "/viewer");  // not a process id: not the registry's
  dir.Write("orvelreader/1", "");  // a plain file, though named by a live pid
  EXPECT_EQ(RegisteredProcesses(folder),
            (std::vector<int64_t>{std::min<int64_t>(ended, getpid()), std::max<int64_t>(ended, getpid())}));

  RemoveStaleSockets(folder);
  EXPECT_EQ(RegisteredProcesses(folder), (std::vector<int64_t>{::getpid()}));
  for (const std::string& name : {own, std::string("viewer"), std::string("1")})
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
}

}  // namespace
