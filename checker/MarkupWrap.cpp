#include "checker/MarkupWrap.h"

#include <cstdio>

#include "checker/Markup.h"

namespace orvel {
namespace {

// The tags that turn on the style in force after the marks of prefix.
std::u16string OpeningTags(std::u16string_view prefix) {
  // A colour outside 24 bits stands for "the label's own colour".
  constexpr uint32_t kOwnColor = 0xFFFFFFFFu;
  TMarkState state;
  state.Color = kOwnColor;
  WalkMarkup(prefix, state, true, [](std::u16string_view, const TMarkState&) {});
  std::u16string tags;
  if (state.Bold) tags += u"<b>";
  if (state.Italic) tags += u"<i>";
  if (state.Underline) tags += u"<u>";
  if (state.Color != kOwnColor) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06X", unsigned(state.Color & 0xFFFFFF));
    tags += u"<c";
    for (const char* p = hex; *p; ++p) tags.push_back(char16_t(*p));
    tags += u">";
  }
  return tags;
}

}  // namespace

std::vector<std::u16string> WrapMarkupLine(std::u16string_view line, int32_t width,
                                           const std::function<int32_t(std::u16string_view)>& measure) {
  // The spaces that are text (not inside a tag).
  std::vector<size_t> spaces;
  for (size_t pos = 0; pos < line.size();) {
    const TMark mark = ReadMark(line, pos);
    if (mark.Kind == TMarkKind::Text && line[pos] == u' ') spaces.push_back(pos);
    pos += mark.Length;
  }
  std::vector<std::u16string> rows;
  std::u16string carry;
  size_t start = 0;
  for (;;) {
    std::u16string rest = carry + std::u16string(line.substr(start));
    if (measure(rest) <= width) {
      rows.push_back(std::move(rest));
      return rows;
    }
    size_t cut = std::u16string_view::npos;
    for (size_t space : spaces) {
      if (space <= start) continue;
      const bool fits = measure(carry + std::u16string(line.substr(start, space - start))) <= width;
      if (fits || cut == std::u16string_view::npos) cut = space;  // the first word goes whole anyway
      if (!fits) break;
    }
    if (cut == std::u16string_view::npos) {
      rows.push_back(std::move(rest));
      return rows;
    }
    rows.push_back(carry + std::u16string(line.substr(start, cut - start)));
    start = cut + 1;
    carry = OpeningTags(line.substr(0, start));
  }
}

}  // namespace orvel
