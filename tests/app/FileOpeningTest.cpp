#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/ProgramFolder.h"
#include "support/TempDir.h"
#include "viewer/app/FileOpening.h"

using namespace orvel;

TEST(FileOpening, CommandLineNamesOneFileWithItsSpaces) {
  struct Case {
    std::string line, path;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"\"C:\\Program Files\\OrvelReader.exe\"", ""},
      {"  \"C:\\Program Files\\OrvelReader.exe\"  ", ""},
      {"\"C:\\Program Files\\OrvelReader.exe\" \"D:\\my docs\\a b.txt\"", "D:\\my docs\\a b.txt"},
      {"\"C:\\Program Files\\OrvelReader.exe\" D:\\my docs\\a b.txt", "D:\\my docs\\a b.txt"},
      {"C:\\OrvelReader.exe D:\\my docs\\a b.txt", "D:\\my docs\\a b.txt"},
      {"C:\\OrvelReader.exe", ""},
      {"\"prog\" \"a.txt\" \"b.txt\"", "a.txt\" \"b.txt"},  // names no file
      {"\"prog\"\t\"/tmp/x y.log\"\r\n", "/tmp/x y.log"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetCommandLineFile(c.line), c.path) << c.line;
  // Paths longer than any fixed buffer are kept whole.
  const std::string longPath = "/" + std::string(600, 'd') + "/file.txt";
  EXPECT_EQ(GetCommandLineFile("\"prog\" " + longPath), longPath);
}

TEST(FileOpening, TheFirstArgumentIsTheFileExactlyAsGivenMadeAbsolute) {
  char folder[4096];
  ASSERT_TRUE(::getcwd(folder, sizeof folder));
  const std::string here = std::string(folder) == "/" ? "/" : std::string(folder) + "/";
  struct {
    std::vector<const char*> argv;
    std::string file;
  } cases[] = {
      {{"/opt/orvel reader/OrvelReader"}, ""},
      {{"OrvelReader", ""}, ""},
      {{"/odd\"path/OrvelReader", "/tmp/a b.txt"}, "/tmp/a b.txt"},
      {{"OrvelReader", "\"q\".txt"}, here + "\"q\".txt"},    // quotes are part of the name
      {{"OrvelReader", " lead.txt"}, here + " lead.txt"},    // so are spaces at its ends
      {{"OrvelReader", "/tmp/my", "notes.txt"}, "/tmp/my"},  // the first argument only
      {{"OrvelReader", "sub/../x.txt"}, here + "sub/../x.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileFromArguments(int(c.argv.size()), c.argv.data()), c.file) << c.file;
}

TEST(FileOpening, BinaryTestLooksAtSpacesLineFeedsAndZeros) {
  auto letters = [](size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s.push_back(char('a' + i % 26));
    return s;
  };
  std::string withLf = letters(256);
  withLf[100] = '\n';
  std::string lastIsLf = letters(256);
  lastIsLf[255] = '\n';
  std::string spaces8 = letters(256), spaces7 = letters(256);
  for (int i = 0; i < 8; ++i) spaces8[size_t(10 + i * 20)] = ' ';
  for (int i = 0; i < 7; ++i) spaces7[size_t(10 + i * 20)] = ' ';
  std::string utf16;
  for (char c : std::string("some text\nmore text")) utf16 += std::string(1, c) + '\0';
  std::string zeroAtEnd = "plain text line\n";
  zeroAtEnd.back() = '\0';  // the last byte is not looked at
  struct Case {
    const char* name;
    std::string bytes;
    bool binary;
  };
  const std::vector<Case> cases = {
      {"empty", "", false},
      {"one byte", "x", false},
      {"256 letters", letters(256), true},
      {"a line feed", withLf, false},
      {"line feed only at 255", lastIsLf, true},
      {"8 spaces", spaces8, false},  // 0.03 * 256 = 7.68
      {"7 spaces", spaces7, true},
      {"UTF-16LE text", utf16, false},
      {"zero byte", std::string("text") + '\0' + "\x01\x02\x03 with spaces in it and more", true},
      {"zero as last byte", std::string("a b c d\0", 8), false},
      {"zero only in the last byte", zeroAtEnd, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LooksBinary(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()), c.binary)
        << c.name;

  test::TempDir dir;
  EXPECT_TRUE(IsBinaryFile(dir.Write("a.bin", letters(4000))));
  // Only the first 256 bytes count.
  EXPECT_TRUE(IsBinaryFile(dir.Write("b.dat", letters(300) + "\n")));
  EXPECT_FALSE(IsBinaryFile(dir.Write("c.dat", "x\n" + letters(4000))));
  EXPECT_FALSE(IsBinaryFile(dir.File("missing")));  // not readable: text
}

TEST(FileOpening, ExtensionIsFromTheFileNameLastDot) {
  EXPECT_EQ(ExtractFileExt("/a/b/readme.TXT"), ".TXT");
  EXPECT_EQ(ExtractFileExt("/a/b/archive.tar.gz"), ".gz");
  EXPECT_EQ(ExtractFileExt("/a.d/Makefile"), "");
  EXPECT_EQ(ExtractFileExt("/a/.bashrc"), ".bashrc");
  EXPECT_EQ(ExtractFileExt("name."), ".");
  EXPECT_EQ(ExtractFileExt(""), "");
}

TEST(FileOpening, RecentListRemembersRowsOfClosedFiles) {
  TRecentFiles recent = {"/a.txt=12", "/b=c.txt=7", "/bad.txt=twelve", "/hex.txt=$10"};
  EXPECT_EQ(GetSavedTopIndex(recent, "/a.txt"), 12);
  EXPECT_EQ(GetSavedTopIndex(recent, "/b=c.txt"), 7);  // a path with '='
  EXPECT_EQ(GetSavedTopIndex(recent, "/bad.txt"), -1);
  EXPECT_EQ(GetSavedTopIndex(recent, "/hex.txt"), 16);
  EXPECT_EQ(GetSavedTopIndex(recent, "/A.TXT"), 0);  // another file on Linux
  EXPECT_EQ(GetSavedTopIndex(recent, "/none"), 0);
  EXPECT_EQ(RecentPath(recent[1]), "/b=c.txt");

  // Closing a file already there swaps it with the last entry.
  RememberTopIndex(recent, "/a.txt", 40);
  EXPECT_EQ(recent, (TRecentFiles{"/hex.txt=$10", "/b=c.txt=7", "/bad.txt=twelve", "/a.txt=40"}));
  // A negative row is not recorded.
  RememberTopIndex(recent, "/new.txt", -1);
  EXPECT_EQ(recent.size(), 4u);
  // Files differing only in case are two entries.
  RememberTopIndex(recent, "/A.TXT", 3);
  EXPECT_EQ(recent.back(), "/A.TXT=3");
  EXPECT_EQ(GetSavedTopIndex(recent, "/a.txt"), 40);

  // The 11th distinct file drops the oldest.
  TRecentFiles full;
  for (int i = 0; i < 10; ++i) RememberTopIndex(full, "/f" + std::to_string(i), i);
  RememberTopIndex(full, "/f10", 10);
  ASSERT_EQ(full.size(), 10u);
  EXPECT_EQ(full.front(), "/f1=1");
  EXPECT_EQ(full.back(), "/f10=10");
  // Re-closing one keeps the size.
  RememberTopIndex(full, "/f5", 55);
  EXPECT_EQ(full.size(), 10u);
  EXPECT_EQ(full.back(), "/f5=55");
  EXPECT_EQ(full[4], "/f10=10");

  // A hand-made list far longer than ten: its newest ten are kept, and a
  // close cuts a list that is still too long in one step.
  TRecentFiles lines;
  for (int i = 0; i < 200000; ++i) lines.push_back("/g" + std::to_string(i) + "=" + std::to_string(i));
  TRecentFiles newest = NewestRecent(lines);
  ASSERT_EQ(newest.size(), 10u);
  EXPECT_EQ(newest.front(), "/g199990=199990");
  EXPECT_EQ(newest.back(), "/g199999=199999");
  RememberTopIndex(lines, "/new", 1);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines.front(), "/g199991=199991");
  EXPECT_EQ(lines.back(), "/new=1");
}

TEST(FileOpening, CaptionAndPositionTexts) {
  EXPECT_EQ(CaptionText(""), u"OrvelReader 1.0 RC1");
  EXPECT_EQ(CaptionText("/home/u/한글 notes.txt"), u"한글 notes.txt - OrvelReader 1.0 RC1");
  EXPECT_EQ(NoFilePositionText(), u" Line 0 / 0");
  EXPECT_EQ(PositionText(119, 3456), u" Line 120 / 3456");
  EXPECT_EQ(PositionText(-1, 0), u" Line 0 / 0");
}
