#include "viewer/highlight/SynStyle.h"

#include <vector>

#include "platform/HexDigit.h"
#include "platform/Utf.h"
#include "viewer/highlight/DataFiles.h"

namespace orvel {
namespace {

const char16_t* const kStyleKeys[kStylesPerLang] = {
    u"Normal", u"Number", u"Comment", u"String1", u"String2", u"LineNum", u"HTMLValue", u"Item0", u"Item1",
    u"Item2",  u"Item3",  u"Item4",   u"Item5",   u"Item6",   u"Item7",   u"Item8",     u"Item9"};

bool IsBlank(char16_t c) { return c >= 1 && c <= u' '; }

// The first two items of a comma text: items are separated by commas or
// blanks, and an item may be enclosed in double quotes (a doubled quote
// inside stands for one).
std::vector<std::u16string> FirstCommaItems(std::u16string_view s, size_t wanted) {
  std::vector<std::u16string> items;
  size_t i = 0;
  const size_t n = s.size();
  auto skipBlanks = [&] {
    while (i < n && IsBlank(s[i])) ++i;
  };
  skipBlanks();
  while (i < n && items.size() < wanted) {
    std::u16string item;
    if (s[i] == u'"') {
      ++i;
      while (i < n) {
        if (s[i] == u'"') {
          if (i + 1 < n && s[i + 1] == u'"') {
            item += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += s[i++];
      }
    } else {
      size_t start = i;
      while (i < n && !IsBlank(s[i]) && s[i] != u',') ++i;
      item.assign(s.substr(start, i - start));
    }
    items.push_back(std::move(item));
    skipBlanks();
    if (i < n && s[i] == u',') {
      if (i + 1 == n) items.emplace_back();
      ++i;
      skipBlanks();
    }
  }
  return items;
}

unsigned HexByteAt(std::u16string_view text, size_t pos) {
  if (pos + 1 >= text.size()) return 0;
  int hi = HexDigitValue(text[pos]), lo = HexDigitValue(text[pos + 1]);
  return hi < 0 || lo < 0 ? 0 : unsigned(hi * 16 + lo);
}

}  // namespace

const char16_t* StyleKeyName(int localID) {
  return localID >= 0 && localID < kStylesPerLang ? kStyleKeys[localID] : u"";
}

std::u16string ColorToHexCode(TColor color) {
  static const char16_t digits[] = u"0123456789ABCDEF";
  std::u16string s = u"#";
  for (int shift : {0, 8, 16}) {
    unsigned byte = (color >> shift) & 0xFF;
    s += digits[byte >> 4];
    s += digits[byte & 15];
  }
  return s;
}

TColor HexCodeToColor(std::u16string_view text) {
  return HexByteAt(text, 1) | HexByteAt(text, 3) << 8 | HexByteAt(text, 5) << 16;
}

void TOVSynLangStyle::Init() {
  for (TOVSynStyleColors& c : FColors) c = TOVSynStyleColors{};
}

bool TOVSynLangStyle::LoadFromFile(const std::string& path) {
  std::vector<std::u16string> lines;
  if (!ReadUtf8Lines(path, lines)) return false;
  Init();
  for (int id = 0; id < kStylesPerLang; ++id) {
    TOVSynStyleColors colors{kBlack, FColors[ssNormal].Back};
    std::optional<std::u16string_view> value = FindKeyValue(lines, kStyleKeys[id]);
    std::vector<std::u16string> items = value ? FirstCommaItems(*value, 2) : std::vector<std::u16string>{};
    if (items.size() >= 1 && items[0].starts_with(u'#')) colors.Text = HexCodeToColor(items[0]);
    if (items.size() >= 2 && items[1].starts_with(u'#')) colors.Back = HexCodeToColor(items[1]);
    FColors[id] = colors;
  }
  return true;
}

std::string TOVSynLangStyle::SaveToText() const {
  std::u16string text;
  for (int id = 0; id < kStylesPerLang; ++id) {
    text += kStyleKeys[id];
    text += u'=';
    text += ColorToHexCode(FColors[id].Text);
    if (id == ssNormal || FColors[id].Back != FColors[ssNormal].Back) {
      text += u',';
      text += ColorToHexCode(FColors[id].Back);
    }
    text += u"\r\n";
  }
  return ToUtf8(text);
}

void TOVSynLangStyle::SaveToFile(const std::string& path) const { WriteFileOrThrow(path, SaveToText()); }

}  // namespace orvel
