// Whole-file reads: errors are failures, FIFOs never block, and files that
// report no size are read to their end.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileUtil.h"
#include "support/HangGuard.h"
#include "support/TempDir.h"

using namespace orvel;

TEST(FileRead, AReadErrorPartWayIsAFailure) {
  // The process's own memory reads with EIO at its unmapped first page.
  std::string got = "kept";
  EXPECT_FALSE(ReadWholeFile("/proc/self/mem", got));
  EXPECT_FALSE(ReadFileAtMost("/proc/self/mem", 100, got));
  EXPECT_EQ(got, "kept");
}

TEST(FileRead, AFifoOrAFolderIsRefusedAtOnce) {
  test::TempDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  test::HangGuard guard;
  std::string got;
  EXPECT_EQ(OpenRegularFile(fifo), -1);
  EXPECT_FALSE(ReadWholeFile(fifo, got));
  EXPECT_FALSE(ReadFileAtMost(fifo, 10, got));
  EXPECT_FALSE(ReadWholeFile(dir.Path(), got));
}

TEST(FileRead, SizeZeroFilesAreReadToTheirEndAndLimitsHold) {
  std::string got;
  ASSERT_TRUE(ReadWholeFile("/proc/self/status", got));  // reports size 0
  EXPECT_NE(got.find("Name:"), std::string::npos);
  ASSERT_TRUE(ReadFileAtMost("/proc/self/status", 5, got));
  EXPECT_EQ(got, "Name:");
  test::TempDir dir;
  ASSERT_TRUE(ReadWholeFile(dir.Write("empty", ""), got));
  EXPECT_EQ(got, "");
  ASSERT_TRUE(ReadFileAtMost(dir.Write("big", std::string(200000, 'x')), 150000, got));
  EXPECT_EQ(got.size(), 150000u);
}
