#include "viewer/app/Bookmarks.h"

#include <algorithm>

#include "platform/StringTable.h"
#include "viewer/app/LineJump.h"
#include "viewer/document/Ovstrings.h"

namespace orvel {
namespace {

std::u16string Decimal(int64_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

constexpr int32_t kMinInterval = 30;
constexpr int32_t kMaxInterval = 1000000;
constexpr int32_t kIntervalStep = 30;

}  // namespace

bool TBookmarks::AnySet() const {
  return std::any_of(FRows.begin(), FRows.end(), [](int32_t r) { return r != -1; });
}

void TBookmarks::Toggle(int i, int32_t row) { FRows[size_t(i)] = FRows[size_t(i)] == row ? -1 : row; }

int TBookmarks::MarkAt(int32_t row) const {
  for (int i = 0; i < kBookmarkCount; ++i)
    if (FRows[size_t(i)] != -1 && FRows[size_t(i)] == row) return i;
  return -1;
}

std::vector<std::u16string> BookmarkItems(const TBookmarks& marks, const TOVStringList& lines,
                                          const std::function<int32_t(int32_t row)>& lineOfRow) {
  std::vector<std::u16string> items;
  std::u16string scratch;
  for (int i = 0; i < kBookmarkCount; ++i) {
    if (!marks.IsSet(i)) continue;
    std::u16string item = Decimal(i) + u"=";
    const int32_t line = lineOfRow(marks.Get(i));
    if (line >= 0 && line < lines.GetCount()) item += lines.GetText(line).Widen(scratch, 0, size_t(kBookmarkTextMax));
    items.push_back(std::move(item));
  }
  return items;
}

int ItemNumber(std::u16string_view item) {
  const size_t eq = item.find(u'=');
  int64_t v;
  if (!ParseFieldInteger(item.substr(0, eq), 32, v)) return -1;
  return int(v);
}

std::u16string BookmarkItemDisplay(std::u16string_view item, int32_t row) {
  const size_t eq = item.find(u'=');
  const std::u16string_view text = eq == std::u16string_view::npos ? std::u16string_view{} : item.substr(eq + 1);
  std::u16string rowText = Decimal(row);
  if (rowText.size() < 6) rowText.append(6 - rowText.size(), u' ');
  return std::u16string(LoadStr(16)) + Decimal(ItemNumber(item)) + u", " + LoadStr(12) + u"# " + rowText + u" : " +
         std::u16string(text);
}

int32_t BookmarkLeftMargin(int32_t setting, int32_t lineHeight, bool anySet) {
  return anySet ? setting + lineHeight - 2 : setting;
}

// An interval already below the floor (the setting allows 10 ms) is kept:
// a faster step never slows the scroll down.
int32_t FasterInterval(int32_t interval) {
  return interval <= kMinInterval ? interval : std::max(interval - kIntervalStep, kMinInterval);
}
int32_t SlowerInterval(int32_t interval) {
  return interval >= kMaxInterval ? interval : std::min(interval + kIntervalStep, kMaxInterval);
}

}  // namespace orvel
