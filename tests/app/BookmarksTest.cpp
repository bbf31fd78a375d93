// Bookmark rules, list texts, the margin for the marks and the auto-scroll
// steps.
#include "viewer/app/Bookmarks.h"

#include <gtest/gtest.h>

#include "viewer/document/Ovstrings.h"

namespace orvel {
namespace {

TEST(Bookmarks, ToggleSetsMovesAndClears) {
  TBookmarks marks;
  EXPECT_FALSE(marks.AnySet());
  marks.Toggle(5, 40);
  EXPECT_EQ(marks.Get(5), 40);
  EXPECT_TRUE(marks.AnySet());
  marks.Toggle(5, 40);  // again at the same row: cleared
  EXPECT_EQ(marks.Get(5), -1);
  marks.Toggle(5, 40);
  marks.Toggle(5, 70);  // at another row: moved
  EXPECT_EQ(marks.Get(5), 70);
  marks.Toggle(7, 70);
  marks.Toggle(2, 70);
  EXPECT_EQ(marks.MarkAt(70), 2);  // the lowest number's mark is drawn
  EXPECT_EQ(marks.MarkAt(71), -1);
}

TEST(Bookmarks, ListItemsInNumberOrder) {
  TOVStringList lines;
  lines.Add(u"first");
  lines.Add(std::u16string(250, u'w'));
  lines.Add(u"hello");
  TBookmarks marks;
  marks.Toggle(9, 0);
  marks.Toggle(3, 2);
  marks.Toggle(4, 1);
  marks.Toggle(6, 12);  // beyond the last line
  const auto same = [](int32_t row) { return row; };
  const auto items = BookmarkItems(marks, lines, same);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0], u"3=hello");
  EXPECT_EQ(items[1], u"4=" + std::u16string(199, u'w'));
  EXPECT_EQ(items[2], u"6=");
  EXPECT_EQ(items[3], u"9=first");
  // With wrapping the row's own line is listed.
  const auto wrapped = BookmarkItems(marks, lines, [](int32_t row) { return row == 2 ? 1 : -1; });
  EXPECT_EQ(wrapped[0], u"3=" + std::u16string(199, u'w'));
}

TEST(Bookmarks, ItemDisplay) {
  EXPECT_EQ(BookmarkItemDisplay(u"3=hello", 120), u"Bookmark3, Line# 120    : hello");
  EXPECT_EQ(BookmarkItemDisplay(u"0=a=b", 1234567), u"Bookmark0, Line# 1234567 : a=b");
  EXPECT_EQ(ItemNumber(u"7=x"), 7);
  EXPECT_EQ(ItemNumber(u"x=7"), -1);
}

TEST(Bookmarks, MarginAndMarks) {
  EXPECT_EQ(BookmarkLeftMargin(2, 16, true), 16);
  EXPECT_EQ(BookmarkLeftMargin(2, 16, false), 2);
  EXPECT_EQ(MarkTop(100, 16), 103);
  EXPECT_EQ(MarkTop(100, 9), 100);  // (9 - 10) / 2 truncates toward zero
}

TEST(Bookmarks, AutoScrollSteps) {
  int32_t interval = 1500;
  interval = FasterInterval(interval);
  EXPECT_EQ(interval, 1470);
  for (int i = 1; i < 49; ++i) interval = FasterInterval(interval);
  EXPECT_EQ(interval, 30);
  EXPECT_EQ(FasterInterval(interval), 30);
  EXPECT_EQ(FasterInterval(10), 10);  // never slower
  EXPECT_EQ(SlowerInterval(1500), 1530);
  EXPECT_EQ(SlowerInterval(999990), 1000000);
  EXPECT_EQ(SlowerInterval(1000000), 1000000);
}

}  // namespace
}  // namespace orvel
