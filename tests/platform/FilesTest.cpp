#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/Errors.h"
#include "platform/FileUtil.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "support/TempDir.h"

using namespace orvel;

TEST(ProgramFolder, DataFilesAreFoundWithoutRegardToCase) {
  test::TempDir dir;
  dir.Write("Fonts/Default.han", "x");
  dir.Write("syntax/cpp.syn", "y");
  SetProgramFolder(dir.Path());
  EXPECT_EQ(DataFilePath("fonts/default.HAN"), dir.File("Fonts/Default.han"));
  EXPECT_EQ(DataFilePath("syntax/cpp.syn"), dir.File("syntax/cpp.syn"));
  EXPECT_EQ(DataFilePath("syntax/missing.syn"), dir.File("syntax/missing.syn"));
  SetProgramFolder("");
}

TEST(ProgramFolder, DataLieBesideTheExecutableOrInTheInstalledShareFolder) {
  test::TempDir dir;
  dir.Write("portable/langlink.ini", "");
  dir.Write("usr/share/orvelreader/langlink.ini", "");
  std::filesystem::create_directories(dir.File("usr/bin"));
  std::filesystem::create_directories(dir.File("usr/libexec/orvelreader"));
  std::filesystem::create_directories(dir.File("elsewhere/bin"));
  const std::string share = dir.File("usr/share/orvelreader");
  struct {
    const char* exeFolder;
    std::string folder;
    bool installed;
  } cases[] = {
      {"portable", dir.File("portable"), false},            // a build folder or a copy of one
      {"usr/bin", share, true},                             // the viewer, orvelexport
      {"usr/libexec/orvelreader", share, true},             // renewscout
      {"elsewhere/bin", dir.File("elsewhere/bin"), false},  // no data anywhere: the folder itself
  };
  for (const auto& c : cases) {
    const TProgramFolder found = LocateProgramFolder(dir.File(c.exeFolder));
    EXPECT_EQ(found.Folder, c.folder) << c.exeFolder;
    EXPECT_EQ(found.Installed, c.installed) << c.exeFolder;
  }
  // A copy of the whole program folder beside an installed one wins.
  dir.Write("usr/bin/langlink.ini", "");
  EXPECT_EQ(LocateProgramFolder(dir.File("usr/bin")).Folder, dir.File("usr/bin"));
}

TEST(FileUtil, AtomicWriteReplacesWholeOrLeavesTheOldFile) {
  test::TempDir dir;
  std::string p = dir.Write("a.ini", "old");
  ASSERT_TRUE(WriteFileAtomic(p, "new text"));
  std::string got;
  ASSERT_TRUE(ReadWholeFile(p, got));
  EXPECT_EQ(got, "new text");
  // A folder that does not exist: nothing written, and no stray file.
  EXPECT_FALSE(WriteFileAtomic(dir.File("no/such/b.ini"), "x"));
  if (::geteuid() != 0) {  // root writes anywhere
    ::chmod(dir.Path().c_str(), 0500);
    EXPECT_FALSE(WriteFileAtomic(p, "lost"));
    ::chmod(dir.Path().c_str(), 0700);
    ASSERT_TRUE(ReadWholeFile(p, got));
    EXPECT_EQ(got, "new text");
  }
}

TEST(Errors, MessagesComeFromTheStringTable) {
  ERangeError e(u"TOVStringList.Get", 7);
  EXPECT_EQ(e.Message(), u"TOVStringList.Get:범위를 벗어 난 인덱스 참조(7)");
  EXPECT_STREQ(e.what(), "TOVStringList.Get:범위를 벗어 난 인덱스 참조(7)");
  EXPECT_EQ(EOutOfMemory().Message(), u"메모리가 부족합니다!!");
  EXPECT_EQ(std::u16string(LoadStr(13)), u"Search string not found!");
  EXPECT_EQ(std::u16string(LoadStr(9999)), u"");
  EXPECT_EQ(ReplaceFirst(u"v%s 100%s", u"%s", u"1.0"), u"v1.0 100%s");
}
