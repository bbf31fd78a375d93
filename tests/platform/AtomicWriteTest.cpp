// The crash-safe writer against targets that are not plain files of the
// user, and against the leftovers of writers that were killed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include "platform/FileUtil.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

using namespace orvel;

namespace {

std::string Read(const std::string& path) {
  std::string text;
  return ReadWholeFile(path, text) ? text : "<unreadable>";
}

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

bool MakeSocket(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (fd < 0 || path.size() >= sizeof addr.sun_path) return false;
  path.copy(addr.sun_path, path.size());
  const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

TEST(AtomicWrite, ASymlinkIsFollowedAndStaysALink) {
  test::TempDir dir;
  const std::string real = dir.Write("conf/real.ini", "old");
  ASSERT_EQ(::symlink("conf/real.ini", dir.File("link.ini").c_str()), 0);
  ASSERT_TRUE(WriteFileAtomic(dir.File("link.ini"), "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.ini")));
  EXPECT_EQ(Read(real), "new");
  // The new file was made beside the real one: nothing else in either folder.
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"conf", "link.ini"}));
  EXPECT_EQ(Names(dir.File("conf")), (std::set<std::string>{"real.ini"}));
  // A link to a file not yet made creates it where the link points.
  ASSERT_EQ(::symlink("conf/later.ini", dir.File("dangling.ini").c_str()), 0);
  ASSERT_TRUE(WriteFileAtomic(dir.File("dangling.ini"), "made"));
  EXPECT_EQ(Read(dir.File("conf/later.ini")), "made");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("dangling.ini")));
}

TEST(AtomicWrite, TargetsThatAreNotRegularFilesAreRefusedAndKept) {
  test::TempDir dir;
  struct Case {
    const char* label;
    std::function<bool(const std::string&)> make;
    std::filesystem::file_type type;
  };
  const Case cases[] =
      {
          {"fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
           std::filesystem::file_type::fifo},
          {"socket", MakeSocket, std::filesystem::file_type::socket},
          {"empty folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; },
           std::filesystem::file_type::directory},
          {"link to a fifo",
           [&](const std::string& p) {
    return ::mkfifo(dir.File("real-fifo").c_str(), 0600) == 0 && ::symlink("real-fifo", p.c_str()) == 0;
           },
           std::filesystem::file_type::fifo},
  };
  for (const Case& c : cases) {
    const std::string target = dir.File(std::string(c.label) + ".out");
    ASSERT_TRUE(c.make(target)) << c.label;
    EXPECT_FALSE(TAtomicFileWriter(target).Ok()) << c.label;
    EXPECT_FALSE(WriteFileAtomic(target, "text")) << c.label;
    EXPECT_EQ(std::filesystem::status(target).type(), c.type) << c.label;
  }
}

TEST(AtomicWrite, AReplacedFileKeepsItsModeAndOwner) {
  test::TempDir dir;
  const std::string p = dir.Write("a.ini", "old");
  ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(p.c_str(), test::kNobody, test::kNobody), 0);
  }
  ASSERT_TRUE(WriteFileAtomic(p, "new"));
  struct stat st;
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, test::kNobody);
  }
  EXPECT_EQ(Read(p), "new");
}

// A writable folder lets a rename replace any file in it; the writer must
// still refuse a file its user may not write.
TEST(AtomicWrite, AFileTheUserMayNotWriteIsRefused) {
  test::TempDir dir;
  const std::string p = dir.Write("theirs.ini", "theirs");
  // The folder open to all; the file the tests' own, which only they (or,
  // as root, only root) may write.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(p.c_str(), ::geteuid() == 0 ? 0644 : 0444), 0);
  EXPECT_EQ(test::RunUnprivileged([&] { return WriteFileAtomic(p, "mine") ? 1 : 0; }), 0)
      << "the write was not refused";
  EXPECT_EQ(Read(p), "theirs");
}

TEST(AtomicWrite, AWriteUnderWayLeavesNoNamedFile) {
  test::TempDir dir;
  const int probe = ::open(dir.Path().c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (probe < 0) GTEST_SKIP() << "no unnamed files on this file system";
  ::close(probe);
  const std::string p = dir.Write("a.ini", "old");
  {
    TAtomicFileWriter file(p);
    ASSERT_TRUE(file.Write(std::string(100000, 'x')));
    // A kill now would leave only what the folder holds now.
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"a.ini"}));
  }
  EXPECT_EQ(Read(p), "old");
}

TEST(AtomicWrite, LeftoversOfKilledWritersAreRemovedAtTheNextWrite) {
  test::TempDir dir;
  const std::string p = dir.Write("a.ini", "old");
  dir.Write(".a.ini.Ab12Cd", "killed");
  dir.Write(".a.ini.Zz99Yy", "live");  // a writer at work holds its lock
  dir.Write(".a.ini.keep", "not the pattern");
  dir.Write(".b.ini.Ab12Cd", "another target's");
  const int live = ::open(dir.File(".a.ini.Zz99Yy").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  ASSERT_TRUE(WriteFileAtomic(p, "new"));
  ::close(live);
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"a.ini", ".a.ini.Zz99Yy", ".a.ini.keep", ".b.ini.Ab12Cd"}));
  EXPECT_EQ(Read(p), "new");
}
