#include "viewer/app/IniFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "platform/FileUtil.h"
#include "platform/ProgramFolder.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include "viewer/app/SettingKeys.h"

namespace orvel {
namespace {

// One file text and one value read from it.
struct ReadCase {
  const char* name;
  const char* text;
  const char* section;
  const char* key;
  enum { Str, Int, Bool } type;
  const char* def;       // default given to the read
  const char* expected;  // the value read, as text ("1"/"0" for bools)
};

std::string ReadAs(const TMemIniFile& ini, const ReadCase& c) {
  switch (c.type) {
    case ReadCase::Str: return ini.ReadString(c.section, c.key, c.def);
    case ReadCase::Int: return std::to_string(ini.ReadInteger(c.section, c.key, std::atoi(c.def)));
    case ReadCase::Bool: return ini.ReadBool(c.section, c.key, std::atoi(c.def) != 0) ? "1" : "0";
  }
  return {};
}

TEST(IniFile, ReadsValuesByTheFileRules) {
  const ReadCase cases[] = {
      {"plain", "[Option]\r\nTabWidth=8\r\n", "Option", "TabWidth", ReadCase::Int, "4", "8"},
      {"missing key", "[Option]\r\nTabWidth=8\r\n", "Option", "Wheel", ReadCase::Int, "3", "3"},
      {"missing section", "[Option]\r\nTabWidth=8\r\n", "Style", "TabWidth", ReadCase::Int, "4", "4"},
      {"empty file", "", "Option", "TabWidth", ReadCase::Int, "4", "4"},
      {"case of names", "[option]\ntabwidth=8\n", "Option", "TabWidth", ReadCase::Int, "4", "8"},
      {"non-ASCII names", "[설정]\n글꼴=굴림\n", "설정", "글꼴", ReadCase::Str, "", "굴림"},
      {"trimmed line, key, value", "  [ Style ]  \n\t WFontName =  Tahoma Bold \t\n", "Style", "WFontName",
       ReadCase::Str, "", "Tahoma Bold"},
      {"first '=' splits", "[Recent]\n/a/b=c.txt=12\n", "Recent", "/a/b", ReadCase::Str, "", "c.txt=12"},
      {"empty value is a value", "[Style]\nWFontName=\n", "Style", "WFontName", ReadCase::Str, "Tahoma", ""},
      {"first of two keys", "[Option]\nWheel=5\nWheel=7\n", "Option", "Wheel", ReadCase::Int, "3", "5"},
      {"first of two sections", "[Option]\nWheel=5\n[Style]\n[Option]\nWheel=7\nESC=2\n", "Option", "Wheel",
       ReadCase::Int, "3", "5"},
      {"second section not searched", "[Option]\nWheel=5\n[Option]\nESC=2\n", "Option", "ESC", ReadCase::Int, "0",
       "0"},
      {"lines before any section ignored", "Wheel=9\n[Option]\n", "Option", "Wheel", ReadCase::Int, "3", "3"},
      {"comment skipped", "[Option]\n;Wheel=9\n", "Option", ";Wheel", ReadCase::Int, "3", "3"},
      {"line without '=' is no key", "[Option]\nWheel\n", "Option", "Wheel", ReadCase::Str, "d", "d"},
      {"lone CR ends lines", "[Option]\rWheel=6\r", "Option", "Wheel", ReadCase::Int, "3", "6"},
      {"byte-order mark", "\xEF\xBB\xBF[Option]\nWheel=6\n", "Option", "Wheel", ReadCase::Int, "3", "6"},
      {"unclosed header is a line", "[Option]\n[Style\nWheel=6\n", "Option", "Wheel", ReadCase::Int, "3", "6"},
      {"negative", "[W]\nLeft=-20\n", "W", "Left", ReadCase::Int, "10", "-20"},
      {"plus sign", "[W]\nLeft=+20\n", "W", "Left", ReadCase::Int, "10", "20"},
      {"hex 0x", "[Option]\nTabWidth=0x8\n", "Option", "TabWidth", ReadCase::Int, "4", "8"},
      {"hex 0X", "[Option]\nTabWidth=0X1f\n", "Option", "TabWidth", ReadCase::Int, "4", "31"},
      {"hex x", "[Option]\nTabWidth=xA\n", "Option", "TabWidth", ReadCase::Int, "4", "10"},
      {"hex X", "[Option]\nTabWidth=XFF\n", "Option", "TabWidth", ReadCase::Int, "4", "255"},
      {"hex $", "[Option]\nTabWidth=$10\n", "Option", "TabWidth", ReadCase::Int, "4", "16"},
      {"prefix alone", "[Option]\nTabWidth=0x\n", "Option", "TabWidth", ReadCase::Int, "4", "4"},
      {"trailing garbage", "[Option]\nTabWidth=8px\n", "Option", "TabWidth", ReadCase::Int, "4", "4"},
      {"inner space", "[Option]\nTabWidth=1 0\n", "Option", "TabWidth", ReadCase::Int, "4", "4"},
      {"sign alone", "[Option]\nTabWidth=-\n", "Option", "TabWidth", ReadCase::Int, "4", "4"},
      {"largest", "[W]\nLeft=2147483647\n", "W", "Left", ReadCase::Int, "1", "2147483647"},
      {"smallest", "[W]\nLeft=-2147483648\n", "W", "Left", ReadCase::Int, "1", "-2147483648"},
      {"beyond 32 bits", "[W]\nLeft=2147483648\n", "W", "Left", ReadCase::Int, "1", "1"},
      {"hex beyond 32 bits", "[W]\nLeft=$100000000\n", "W", "Left", ReadCase::Int, "1", "1"},
      {"bool 1", "[Option]\nWordWrap=1\n", "Option", "WordWrap", ReadCase::Bool, "0", "1"},
      {"bool 2 is true", "[Option]\nWordWrap=2\n", "Option", "WordWrap", ReadCase::Bool, "0", "1"},
      {"bool 0", "[Option]\nWordWrap=0\n", "Option", "WordWrap", ReadCase::Bool, "1", "0"},
      {"bool yes is the default", "[Option]\nWordWrap=yes\n", "Option", "WordWrap", ReadCase::Bool, "0", "0"},
      {"bool true is the default", "[Option]\nCheckUpdate=true\n", "Option", "CheckUpdate", ReadCase::Bool, "1", "1"},
      {"text unchanged", "[Style]\nWFontStyle=bolditalic\n", "Style", "WFontStyle", ReadCase::Str, "", "bolditalic"},
  };
  for (const ReadCase& c : cases) {
    TMemIniFile ini("");
    ini.SetText(c.text);
    EXPECT_EQ(ReadAs(ini, c), c.expected) << c.name;
  }
}

TEST(IniFile, WritesInPlaceAppendsAndKeepsDuplicateSections) {
  TMemIniFile ini("");
  ini.SetText(
      "; written by hand\r\n"
      "[Window]\r\nLeft=1\r\nTop=2\r\n"
      "[Option]\r\nWheel=5\r\n"
      "[Window]\r\nMax=1\r\n");
  ini.WriteInteger("window", "LEFT", 30);       // replaced in place, with the new spelling
  ini.WriteString("Window", "Width", "640");    // appended to the first [Window]
  ini.WriteBool("Style", "BitmapFont", false);  // new section at the end
  ini.WriteBool("Option", "WordWrap", true);
  EXPECT_EQ(ini.GetText(),
            "[Window]\r\nLEFT=30\r\nTop=2\r\nWidth=640\r\n\r\n"
            "[Option]\r\nWheel=5\r\nWordWrap=1\r\n\r\n"
            "[Window]\r\nMax=1\r\n\r\n"
            "[Style]\r\nBitmapFont=0\r\n\r\n");

  // Erasing removes the first of two sections; the second is then found.
  EXPECT_FALSE(ini.ReadBool("Window", "Max", false));
  ini.EraseSection("WINDOW");
  EXPECT_TRUE(ini.ReadBool("Window", "Max", false));
  EXPECT_EQ(ini.GetSections(), (std::vector<std::string>{"Option", "Window", "Style"}));
  ini.EraseSection("Window");
  EXPECT_FALSE(ini.SectionExists("Window"));
}

TEST(IniFile, SectionListsKeepLinesInOrder) {
  TMemIniFile ini("");
  ini.SetText("[Recent]\n/b/two.txt = 7\n/a/one.txt=x\nstray line\n[Editors]\nVim=vim\n");
  EXPECT_EQ(ini.ReadSectionValues("recent"),
            (std::vector<std::string>{"/b/two.txt=7", "/a/one.txt=x", "stray line"}));
  EXPECT_EQ(ini.ReadSection("Recent"), (std::vector<std::string>{"/b/two.txt", "/a/one.txt", ""}));
  ini.DeleteKey("Recent", "/A/ONE.TXT");
  EXPECT_EQ(ini.ReadSectionValues("Recent"), (std::vector<std::string>{"/b/two.txt=7", "stray line"}));
  EXPECT_TRUE(ini.ValueExists("Editors", "vim"));
  EXPECT_TRUE(ini.ReadSectionValues("Nothing").empty());
}

TEST(IniFile, FileRoundTripAndReload) {
  test::TempDir dir;
  const std::string path = dir.Write("OrvelReader.ini", "[Option]\nTabWidth=8\n;gone\n");
  TMemIniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("Option", "TabWidth", 4), 8);
  ini.WriteString("Recent", "/home/u/한글.txt", "12");
  ASSERT_TRUE(ini.UpdateFile());
  std::string text;
  ASSERT_TRUE(ReadWholeFile(path, text));
  EXPECT_EQ(text, "[Option]\r\nTabWidth=8\r\n\r\n[Recent]\r\n/home/u/한글.txt=12\r\n\r\n");

  // Reload replaces everything with the file's content; a missing file
  // empties the object.
  dir.Write("OrvelReader.ini", "[Style]\nBitmapFont=0\n");
  ASSERT_TRUE(ini.Reload());
  EXPECT_FALSE(ini.SectionExists("Option"));
  EXPECT_FALSE(ini.ReadBool("Style", "BitmapFont", true));
  std::filesystem::remove(path);
  ASSERT_TRUE(ini.Reload());
  EXPECT_TRUE(ini.GetSections().empty());

  // A folder that does not exist yet is made for the file.
  TMemIniFile nested(dir.File("config/OrvelReader/OrvelReader.ini"));
  nested.WriteInteger("Option", "CodePage", 949);
  EXPECT_TRUE(nested.UpdateFile());
  EXPECT_EQ(TMemIniFile(nested.GetFileName()).ReadInteger("Option", "CodePage", 0), 949);
}

TEST(IniFile, FailedWriteKeepsTheOldFile) {
  test::TempDir dir;
  // A directory in the way of the rename makes the write fail after the
  // temporary file was written.
  const std::string path = dir.File("OrvelReader.ini");
  std::filesystem::create_directories(path + "/keep");
  TMemIniFile ini(path);
  ini.WriteInteger("Option", "TabWidth", 8);
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_TRUE(std::filesystem::is_directory(path + "/keep"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// Defaults written over a file that could not be read would lose the
// user's settings for good (and a file of mode 000 would lose them again at
// every start).
TEST(IniFile, AFileThatCannotBeReadIsNeverWrittenOver) {
  test::TempDir dir;
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  const std::string kept = "[Option]\r\nTabWidth=8\r\n[Recent]\r\n/a.txt=5\r\n";
  const std::string path = dir.Write("OrvelReader.ini", kept);
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  EXPECT_EQ(test::RunUnprivileged([&] {
              TMemIniFile ini(path);
              if (!ini.GetReadFailed() || ini.SectionExists("Option")) return 1;
              ini.WriteInteger("Option", "TabWidth", 4);
              return ini.UpdateFile() ? 2 : 0;
            }),
            0);
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0u);
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  std::string text;
  ASSERT_TRUE(ReadWholeFile(path, text));
  EXPECT_EQ(text, kept);

  // Once a read succeeds, the file is written again.
  const std::string fifo = dir.File("fifo.ini");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  TMemIniFile ini(fifo);
  EXPECT_TRUE(ini.GetReadFailed());
  EXPECT_FALSE(ini.UpdateFile());
  std::filesystem::remove(fifo);
  dir.Write("fifo.ini", "[Option]\r\n");
  EXPECT_TRUE(ini.Reload());
  EXPECT_FALSE(ini.GetReadFailed());
  EXPECT_TRUE(ini.UpdateFile());
}

TEST(IniFile, SettingsFileLiesInTheProgramFolderOrTheUserConfig) {
  test::TempDir dir;
  const std::string program = dir.File("bin");
  std::filesystem::create_directories(program);
  SetProgramFolder(program);
  ::setenv("XDG_CONFIG_HOME", dir.File("xdg").c_str(), 1);
  EXPECT_EQ(SettingsFilePath(), program + "/OrvelReader.ini");

  // A folder that cannot be written to sends the file to the user's config
  // folder, unless the file already lies in the program folder. (Root may
  // write anywhere, so the folder is made unwritable by being a file's
  // stand-in: a path under a regular file.)
  const std::string blocked = dir.Write("plainfile", "") + "/bin";
  SetProgramFolder(blocked);
  EXPECT_EQ(SettingsFilePath(), dir.File("xdg") + "/OrvelReader/OrvelReader.ini");

  dir.Write("bin/orvelreader.ini", "[Option]\n");
  SetProgramFolder(program);
  EXPECT_EQ(SettingsFilePath(), program + "/orvelreader.ini");

  // An installed copy keeps its settings per user, even where it could
  // write into its data folder, and even when a file lies there.
  SetProgramFolder(program, true);
  EXPECT_EQ(SettingsFilePath(), dir.File("xdg") + "/OrvelReader/OrvelReader.ini");

  SetProgramFolder("");
  ::unsetenv("XDG_CONFIG_HOME");
}

TEST(SettingKeys, DefaultsOfTheTable) {
  TMemIniFile empty("");
  EXPECT_FALSE(ReadSettingBool(empty, settings::WindowMax));
  EXPECT_EQ(ReadSettingInt(empty, settings::WindowLeft), 10);
  EXPECT_EQ(ReadSettingInt(empty, settings::WindowTop), 50);
  EXPECT_EQ(ReadSettingInt(empty, settings::WindowWidth), 500);
  EXPECT_EQ(ReadSettingInt(empty, settings::WindowHeight), 450);
  EXPECT_TRUE(ReadSettingBool(empty, settings::BitmapFont));
  EXPECT_TRUE(ReadSettingBool(empty, settings::CheckUpdate));
  EXPECT_EQ(ReadSettingInt(empty, settings::AutoScroll), 1500);
  EXPECT_EQ(ReadSettingInt(empty, settings::CodePage), 949);
  EXPECT_EQ(ReadSettingText(empty, settings::WFontName), "Tahoma");
  EXPECT_EQ(ReadSettingText(empty, settings::WFontName, true), "Verdana");
  EXPECT_EQ(ReadSettingText(empty, settings::LineNumColor), "#808080");
  EXPECT_EQ(ReadSettingText(empty, settings::LineNumColor, true), "#666666");

  // Every default reads back as itself through its own type.
  TMemIniFile ini("");
  for (const TSettingKey& k : AllSettingKeys()) {
    SCOPED_TRACE(k.Key);
    switch (k.Type) {
      case TSettingType::Bool: WriteSettingBool(ini, k, ReadSettingBool(empty, k)); break;
      case TSettingType::Integer: WriteSettingInt(ini, k, ReadSettingInt(empty, k)); break;
      case TSettingType::Colour:
      case TSettingType::Text: WriteSettingText(ini, k, ReadSettingText(empty, k)); break;
    }
    EXPECT_EQ(ini.ReadString(k.Section, k.Key, "?"), k.Default);
  }
}

}  // namespace
}  // namespace orvel
