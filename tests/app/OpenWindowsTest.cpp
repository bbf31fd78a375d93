// Which answering viewers the Files dialog lists, and under what name.
#include <gtest/gtest.h>

#include "viewer/app/OpenWindows.h"

namespace {

using namespace orvel;

TEST(OpenWindows, ACaptionWithTheTitleAndTheViewersExecutableCount) {
  const struct {
    const char16_t* caption;
    const char* executable;
    bool counts;
  } cases[] = {
      {u"a.txt - OrvelReader 1.0 RC1", "/usr/bin/OrvelReader", true},
      {u"a.txt - orvelreader 1.0 rc1", "/opt/ORVELREADER", true},
      {u"OrvelReader 1.0 RC1", "/home/me/build/bin/OrvelReader", true},
      {u"a.txt - OrvelReader 1.0 RC1", "/home/me/OrvelReader-copy", true},
      {u"a.txt - OrvelReader 1.0", "/usr/bin/OrvelReader", false},
      {u"a.txt - OrvelReader 1.0 RC1", "/usr/bin/renewscout", false},
      // The file name decides, not the folders above it.
      {u"a.txt - OrvelReader 1.0 RC1", "/home/me/OrvelReader/bin/other", false},
      {u"a.txt - OrvelReader 1.0 RC1", "", false},
  };
  for (const auto& c : cases) {
    std::vector<TViewerWindow> list;
    EXPECT_TRUE(CollectViewerWindow({7, c.caption, c.executable}, list));
    EXPECT_EQ(list.size(), c.counts ? 1u : 0u) << c.executable;
  }
}

TEST(OpenWindows, ListsOtherViewersWithAFileUnderTheirFileName) {
  const std::vector<TViewerWindow> windows{
      {30, u"mine.txt - OrvelReader 1.0 RC1", "/usr/bin/OrvelReader"},  // this process
      {31, u"OrvelReader 1.0 RC1", "/usr/bin/OrvelReader"},             // no file
      {32, u"x - OrvelReader 1.0 RC1", "/usr/bin/OrvelReader"},
      {33, u"한글 이름.txt - OrvelReader 1.0 RC1", "/usr/bin/OrvelReader"},
      {34, u"- OrvelReader 1.0 RC1", "/usr/bin/OrvelReader"},  // not longer than the tail
  };
  EXPECT_EQ(OpenFileItems(windows, 30), (std::vector<TOpenFileItem>{{u"x", 32}, {u"한글 이름.txt", 33}}));
}

}  // namespace
