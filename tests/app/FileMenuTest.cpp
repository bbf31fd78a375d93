#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/app/FileMenu.h"

using namespace orvel;

namespace {

std::vector<std::u16string> Captions(const std::vector<TRecentMenuItem>& items) {
  std::vector<std::u16string> captions;
  for (const TRecentMenuItem& item : items) captions.push_back(item.Caption);
  return captions;
}

}  // namespace

TEST(RecentMenu, ShowsTheNewestFirstNumberedFromOne) {
  EXPECT_TRUE(RecentMenuItems({}).empty());

  const TRecentFiles three = {"/d/a.txt=0", "/d/b.txt=12", "/d/c.txt=3"};
  const auto items = RecentMenuItems(three);
  EXPECT_EQ(Captions(items), (std::vector<std::u16string>{u"&1 c.txt", u"&2 b.txt", u"&3 a.txt"}));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Tag, 2);
  EXPECT_EQ(items[2].Tag, 0);
}

TEST(RecentMenu, TenEntriesShowTheFiveNewest) {
  TRecentFiles ten;
  for (int i = 0; i < 10; ++i) ten.push_back("/docs/f" + std::to_string(i) + ".txt=" + std::to_string(i));
  const auto items = RecentMenuItems(ten);
  EXPECT_EQ(Captions(items),
            (std::vector<std::u16string>{u"&1 f9.txt", u"&2 f8.txt", u"&3 f7.txt", u"&4 f6.txt", u"&5 f5.txt"}));
  EXPECT_EQ(items.back().Tag, 5);
}

TEST(RecentMenu, CaptionShowsTheNameAsItIs) {
  // A "&" is doubled so that it shows; "=" in a path belongs to the path;
  // Hangul and the folder's own "&" stay out of the way.
  const TRecentFiles recent = {"/a&b/Tom & Jerry.txt=4", "/x/a=b.log=7", "/문서/메모.txt=0"};
  EXPECT_EQ(Captions(RecentMenuItems(recent)),
            (std::vector<std::u16string>{u"&1 메모.txt", u"&2 a=b.log", u"&3 Tom && Jerry.txt"}));
}

TEST(RecentMenu, PathsAreKeptAbsolute) {
  struct Case {
    const char* path;
    const char* absolute;
  } cases[] = {
      {"notes.txt", "/home/u/notes.txt"},
      {"./sub/../notes.txt", "/home/u/notes.txt"},
      {"../other/x y.txt", "/home/other/x y.txt"},
      {"/etc/hosts", "/etc/hosts"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AbsoluteFilePath(c.path, "/home/u"), c.absolute) << c.path;
  EXPECT_EQ(AbsoluteFilePath("x.txt").front(), '/');  // from the working folder
}

TEST(ExportName, FirstTheOpenFileThenTheFolderLastChosen) {
  EXPECT_EQ(ProposedExportName("/src/a.cpp", ""), "/src/a.cpp.htm");
  EXPECT_EQ(ProposedExportName("/src/a.cpp", "/out/pages/first.html"), "/out/pages/a.cpp.htm");
  EXPECT_EQ(ProposedExportName("/src/my notes.txt", "/x.html"), "/my notes.txt.htm");
}

TEST(EditWith, EditorLinesShortcutsAndStarts) {
  EXPECT_EQ(EditorName("Vim=gvim"), "Vim");
  EXPECT_EQ(EditorCommand("Vim=gvim"), "gvim");
  EXPECT_EQ(EditorName("Default="), "Default");
  EXPECT_EQ(EditorCommand("Default="), "");
  EXPECT_EQ(EditorCommand("odd=/opt/a=b/ed"), "/opt/a=b/ed");
  EXPECT_EQ(EditorCommand("no value"), "");

  const std::vector<std::u16string> shortcuts = {u"Alt+1", u"Alt+2", u"Alt+3", u"Alt+4", u"Alt+5", u"Alt+6",
                                                 u"Alt+7", u"Alt+8", u"Alt+9", u"Alt+0", u"",      u""};
  for (int i = 0; i < int(shortcuts.size()); ++i) EXPECT_EQ(EditWithShortcut(i), shortcuts[size_t(i)]) << i;

  EXPECT_EQ(EditorStartOf(""), TEditorStart::DefaultApplication);
  EXPECT_EQ(EditorStartOf("gvim"), TEditorStart::SearchPath);
  EXPECT_EQ(EditorStartOf("/usr/bin/kate"), TEditorStart::Path);
  EXPECT_EQ(EditorStartOf("bin/my editor"), TEditorStart::Path);
}
