#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/TempDir.h"
#include "viewer/app/ReadCheck.h"

using namespace orvel;

TEST(ReadCheck, FilesThatExistButCannotBeReadSayWhy) {
  test::TempDir dir;
  const std::string locked = dir.Write("locked.txt", "secret\n");
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  struct Case {
    std::string path;
    std::string reason;
  };
  std::vector<Case> cases = {
      {dir.Write("plain.txt", "text\n"), ""},
      {dir.Write("empty.txt", ""), ""},
      {dir.Path(), "Is a directory"},
      // Reading a process's memory at address 0 fails as an I/O error does.
      {"/proc/self/mem", "Input/output error"},
  };
  // The superuser reads every file whatever its mode.
  if (::geteuid() != 0) cases.push_back({locked, "Permission denied"});
  for (const Case& c : cases) EXPECT_EQ(WhyUnreadable(c.path), c.reason) << c.path;
}

TEST(ReadCheck, TheMessageNamesTheFileAndTheReason) {
  EXPECT_EQ(CannotOpenText("/home/민수/a b.txt", "Permission denied"),
            u"Cannot open \"/home/민수/a b.txt\": Permission denied");
}
