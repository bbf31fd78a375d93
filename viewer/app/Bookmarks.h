#pragma once
// Ten numbered bookmarks on display rows of the text viewer, the texts of
// the bookmark list, the room the marks take in the left margin, and the
// auto-scroll speed steps. No window code.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

class TOVStringList;

inline constexpr int kBookmarkCount = 10;
// Characters of a line that the bookmark list shows.
inline constexpr int32_t kBookmarkTextMax = 199;
// The marks are square pictures of this size.
inline constexpr int32_t kBookmarkMarkSize = 10;

class TBookmarks {
 public:
  TBookmarks() { FRows.fill(-1); }
  // The row of bookmark i, or -1 when it is not set.
  int32_t Get(int i) const { return FRows[size_t(i)]; }
  bool IsSet(int i) const { return FRows[size_t(i)] != -1; }
  bool AnySet() const;
  // Sets bookmark i at row, or clears it when it already marks that row.
  void Toggle(int i, int32_t row);
  // The lowest bookmark number on row, or -1.
  int MarkAt(int32_t row) const;

 private:
  std::array<int32_t, kBookmarkCount> FRows;
};

// The items of the bookmark list, "number=text", in number order. The text
// is the first 199 characters of the line shown on the bookmarked row;
// lineOfRow gives that line's index, or -1 for a row beyond the document,
// which lists with an empty text.
std::vector<std::u16string> BookmarkItems(const TBookmarks& marks, const TOVStringList& lines,
                                          const std::function<int32_t(int32_t row)>& lineOfRow);
// The number before "=" of an item, or -1 when it is not a number.
int ItemNumber(std::u16string_view item);
// What the list draws for an item: "Bookmark3, Line# 120    : hello".
std::u16string BookmarkItemDisplay(std::u16string_view item, int32_t row);

// The viewer's left margin: the setting, plus room for the marks while any
// bookmark is set.
int32_t BookmarkLeftMargin(int32_t setting, int32_t lineHeight, bool anySet);
// The top of a mark drawn on a row whose top is y.
inline int32_t MarkTop(int32_t y, int32_t lineHeight) { return y + (lineHeight - kBookmarkMarkSize) / 2; }

// Auto scroll: one step faster or slower, within 30 ms .. 1,000,000 ms.
int32_t FasterInterval(int32_t interval);
int32_t SlowerInterval(int32_t interval);

}  // namespace orvel
