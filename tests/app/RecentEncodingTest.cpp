// The encoding picked per file: stored, replaced, read back from what a
// settings file may hold, and merged with what another viewer wrote.
#include "viewer/app/RecentEncoding.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

TEST(RecentEncoding, StoredReplacedAndReadFromAnyLine) {
  TRecentEncodings list = {"/a=3", "/b=x", "/c=7", "no equals sign", "/d=e=2"};
  EXPECT_EQ(RememberedEncoding(list, "/a"), teUtf8);
  EXPECT_EQ(RememberedEncoding(list, "/A"), teAuto);  // another file here
  EXPECT_EQ(RememberedEncoding(list, "/b"), teAuto);  // not a number
  EXPECT_EQ(RememberedEncoding(list, "/c"), teAuto);  // not an encoding of the menu
  EXPECT_EQ(RememberedEncoding(list, "/d=e"), teUnicode);
  EXPECT_EQ(RememberedEncoding(list, "/z"), teAuto);
  RememberEncoding(list, "/a", teAscii);
  RememberEncoding(list, "/new", teUnicode);
  EXPECT_EQ(list[0], "/a=1");
  EXPECT_EQ(list.back(), "/new=2");
  EXPECT_EQ(list.size(), 6u);
}

TEST(RecentEncoding, MergeKeepsTheOtherViewersChoicesAndOnlyRecentFiles) {
  const TRecentFiles recent = {"/a=0", "/b=5", "/c=1", "/d=2", "/e=0"};
  const TRecentEncodings atStart = {"/a=3", "/b=3", "/c=2"};
  // Here: /a changed, /b forgotten, /d picked; meanwhile another viewer
  // changed /c and picked /e and /gone (no longer a recent file here).
  const TRecentEncodings now = {"/a=1", "/c=2", "/d=3"};
  const TRecentEncodings onDisk = {"/a=3", "/b=3", "/c=1", "/e=2", "/gone=3"};
  EXPECT_EQ(MergeRecentEncodings(onDisk, atStart, now, recent), (TRecentEncodings{"/c=1", "/e=2", "/a=1", "/d=3"}));
  // A file without a section keeps none.
  EXPECT_TRUE(MergeRecentEncodings({}, {}, {}, recent).empty());
}

}  // namespace
}  // namespace orvel
