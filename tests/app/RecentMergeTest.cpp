#include <gtest/gtest.h>

#include <string>

#include "viewer/app/RecentMerge.h"

using namespace orvel;

TEST(RecentMerge, EntriesThisViewerChangedWinAndTheOthersStay) {
  struct Case {
    const char* name;
    TRecentFiles onDisk, atStart, now, merged;
  };
  const Case cases[] = {
      {"nothing changed here: the file's list as it is", {"/a=1", "/x=9"}, {"/a=1"}, {"/a=1"}, {"/a=1", "/x=9"}},
      {"a new file is added after the other viewer's",
       {"/a=1", "/x=9"},
       {"/a=1"},
       {"/a=1", "/b=2"},
       {"/a=1", "/x=9", "/b=2"}},
      {"a new row here wins over the file's", {"/a=7", "/x=9"}, {"/a=1"}, {"/a=3"}, {"/x=9", "/a=3"}},
      {"the other viewer's new row stays when this one left it alone", {"/a=7"}, {"/a=1"}, {"/a=1"}, {"/a=7"}},
      {"an entry dropped here goes", {"/a=1", "/b=2"}, {"/a=1", "/b=2"}, {"/b=2", "/c=3"}, {"/b=2", "/c=3"}},
      {"unless the other viewer wrote it anew",
       {"/a=5", "/b=2"},
       {"/a=1", "/b=2"},
       {"/b=2", "/c=3"},
       {"/a=5", "/b=2", "/c=3"}},
      {"paths with '=' are told by their last one", {"/p=q=1"}, {}, {"/p=q=4"}, {"/p=q=4"}},
  };
  for (const Case& c : cases) EXPECT_EQ(MergeRecentFiles(c.onDisk, c.atStart, c.now), c.merged) << c.name;

  // The newest ten are kept.
  TRecentFiles disk, mine;
  for (int i = 0; i < 8; ++i) disk.push_back("/other" + std::to_string(i) + "=0");
  for (int i = 0; i < 4; ++i) mine.push_back("/mine" + std::to_string(i) + "=0");
  const TRecentFiles merged = MergeRecentFiles(disk, {}, mine);
  ASSERT_EQ(merged.size(), 10u);
  EXPECT_EQ(merged.front(), "/other2=0");
  EXPECT_EQ(merged.back(), "/mine3=0");
}
