#include "checker/Markup.h"

#include <gtest/gtest.h>

#include "checker/HintText.h"

namespace orvel {
namespace {

// The line as the label draws it: ordinary characters, with "*" before a
// run in bold and "#RRGGBB" where the colour changes.
std::u16string Drawn(std::u16string_view line, bool obeyColors = true) {
  TMarkState state;
  state.Color = 0x000000;
  std::u16string out;
  bool bold = false;
  uint32_t color = state.Color;
  WalkMarkup(line, state, obeyColors, [&](std::u16string_view ch, const TMarkState& s) {
    if (s.Bold != bold) out += s.Bold ? u"*" : u"/";
    if (s.Color != color) {
      char buf[8];
      snprintf(buf, sizeof buf, "#%06X", s.Color);
      out += std::u16string(buf, buf + 7);
    }
    bold = s.Bold;
    color = s.Color;
    out += ch;
  });
  return out;
}

TEST(Markup, DrawsTagsAsStylesAndEverythingElseAsText) {
  const struct {
    std::u16string_view line, drawn;
  } cases[] = {
      {u"New <b>1.2</b> out", u"New *1.2/ out"},
      {u"New <B>1.2</B> out", u"New *1.2/ out"},
      {u"a<cff0000>red</c>b", u"a#FF0000red#000000b"},
      {u"a<CFF0000>red</C>b", u"a#FF0000red#000000b"},
      {u"a<x>b", u"a<x>b"},                // unknown tag: ordinary text
      {u"1 &lt; 2", u"1 &lt; 2"},          // entities are not decoded when drawing
      {u"a < b", u"a < b"},                // no ">" at all
      {u"<cabcdef>x", u"#ABCDEFx"},        // six hexadecimal letters
      {u"<canvas>x", u"canvas>x"},         // seven characters: the "<" is skipped
      {u"<cgggggg>x", u"<cgggggg>x"},      // not hexadecimal: ordinary text
      {u"</c>x<c00ff00>y", u"x#00FF00y"},  // "</c>" with nothing remembered keeps the colour
      {u"<u>under</u><i>it</i>", u"underit"},
      {u"<b>open", u"*open"},
      {u"😀<b>x", u"😀*x"},  // a surrogate pair is one character
  };
  for (const auto& c : cases) EXPECT_EQ(Drawn(c.line), c.drawn) << std::string(c.line.begin(), c.line.end());
  // A colour of its own ignores colour tags.
  EXPECT_EQ(Drawn(u"a<cff0000>red</c>b", false), u"aredb");
}

TEST(Markup, ReadsTheStyleRunsOfALine) {
  TMarkState state;
  std::vector<std::pair<std::u16string, bool>> chars;
  WalkMarkup(u"<b><i>x</b><u>y", state, true, [&](std::u16string_view ch, const TMarkState& s) {
    chars.emplace_back(std::u16string(ch), s.Bold);
    if (ch == u"x") {
      EXPECT_TRUE(s.Italic);
    } else {
      EXPECT_TRUE(s.Underline && s.Italic && !s.Bold);
    }
  });
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_TRUE(chars[0].second);
  EXPECT_FALSE(chars[1].second);
}

TEST(Markup, TextOnlyDropsTagsAndDecodesEntities) {
  const struct {
    std::u16string_view text, plain;
  } cases[] = {
      {u"New <b>1.2</b> <cff0000>out</c>", u"New 1.2 out"},
      {u"a<x>b", u"ab"},
      {u"1 &lt; 2 &GT; 0", u"1 < 2 > 0"},
      {u"a < b", u"a  b"},  // a "<" with no ">" after it is dropped alone
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(GetTextOnly(c.text), c.plain);
}

TEST(Markup, MeasuresLinesWithTheFirstLineHeight) {
  auto extent = [](std::u16string_view line) { return TSize32{int32_t(line.size()) * 7, line.empty() ? 0 : 13}; };
  TTextExtent two = MeasureLines({u"ab", u"abcd"}, 4, extent);
  EXPECT_EQ(two.Width, 28);
  EXPECT_EQ(two.Height, 13 + 4 + 13);
  EXPECT_EQ(two.LineHeight, 13);
  TTextExtent firstEmpty = MeasureLines({u"", u"abc", u"x"}, 4, extent);
  EXPECT_EQ(firstEmpty.LineHeight, 0);
  EXPECT_EQ(firstEmpty.Height, 8);
  EXPECT_EQ(MeasureLines({}, 4, extent).Height, 0);
}

TEST(Markup, PlacesLinesByLayoutAndAlignment) {
  EXPECT_EQ(LayoutTop(TTextLayout::tlCenter, 0, 34, 13), 10);
  EXPECT_EQ(LayoutTop(TTextLayout::tlCenter, 0, 10, 13), -1);  // truncated toward zero
  EXPECT_EQ(LayoutTop(TTextLayout::tlBottom, 0, 34, 13), 21);
  EXPECT_EQ(LayoutTop(TTextLayout::tlTop, 5, 34, 13), 5);
  EXPECT_EQ(AlignLeft(TAlignment::taLeftJustify, 3, 100, 40), 3);
  EXPECT_EQ(AlignLeft(TAlignment::taRightJustify, 3, 100, 40), 60);
  EXPECT_EQ(AlignLeft(TAlignment::taCenter, 3, 100, 41), 29);
}

TEST(Markup, ShadowBlendsTheMaskIntoTheBackground) {
  constexpr uint32_t kMagenta = 0xFF00FF, kGrey = 0xF0F0F0;
  const int w = 5, h = 5;
  std::vector<uint32_t> comp(w * h, kGrey), mask(w * h, kMagenta);
  mask[2 * w + 2] = 0x000000;
  BlendShadow(comp.data(), w, mask.data(), w, w, h);
  // The first pixel sees only background: 240 * 60 / 100 + 240 * 40 / 100.
  EXPECT_EQ(comp[0], kGrey);
  // The centre averages one black of nine (the upper rows already blended).
  EXPECT_LT(comp[2 * w + 2] & 0xFF, 0xF0u);
  EXPECT_LT(comp[1 * w + 1] & 0xFF, 0xF0u);
  EXPECT_EQ(comp[2 * w + 2] >> 16 & 0xFF, comp[2 * w + 2] & 0xFF);  // grey stays grey
  // A white background stays white where the average is white.
  std::vector<uint32_t> white(w * h, 0xFFFFFF), blank(w * h, kMagenta);
  BlendShadow(white.data(), w, blank.data(), w, w, h);
  EXPECT_EQ(white, std::vector<uint32_t>(w * h, 0xFFFFFF));
}

TEST(HintText, SplitsAtTheFirstBar) {
  EXPECT_EQ(WideGetShortHint(u"Open|Opens a file"), u"Open");
  EXPECT_EQ(WideGetLongHint(u"Open|Opens a file"), u"Opens a file");
  EXPECT_EQ(WideGetShortHint(u"Only"), u"Only");
  EXPECT_EQ(WideGetLongHint(u"Only"), u"Only");
  EXPECT_EQ(WideGetShortHint(u"a|b|c"), u"a");
  EXPECT_EQ(WideGetLongHint(u"a|b|c"), u"b|c");
}

}  // namespace
}  // namespace orvel
