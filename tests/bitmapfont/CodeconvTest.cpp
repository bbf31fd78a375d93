#include <gtest/gtest.h>

#include <vector>

#include "platform/CodePage.h"
#include "viewer/bitmapfont/Codeconv.h"

using namespace orvel;

namespace {

// The Johab code of a syllable, worked out from the valid field values
// rather than from the formula the converter uses.
uint16_t ExpectedSyllable(char16_t s) {
  std::vector<int> medials, finals;
  for (int m = 3; m <= 29; ++m)
    if (m % 8 != 0 && m % 8 != 1) medials.push_back(m);  // 8, 9, 16, 17, 24, 25 are unused
  for (int f = 1; f <= 29; ++f)
    if (f != 18) finals.push_back(f);
  const int i = s - 0xAC00;
  return uint16_t(1 << 15 | (i / (21 * 28) + 2) << 10 | medials[i / 28 % 21] << 5 | finals[i % 28]);
}

// Two KS rows per Johab lead byte, 188 trail bytes (0x31..0x7E, 0x91..0xFE)
// shared between them.
uint16_t ExpectedSharedLead(int firstLead, int rowInArea, int cell) {
  std::vector<int> trails;
  for (int t = 0x31; t <= 0x7E; ++t) trails.push_back(t);
  for (int t = 0x91; t <= 0xFE; ++t) trails.push_back(t);
  const int pos = (rowInArea - 1) % 2 * 94 + (cell - 1);
  return uint16_t((firstLead + (rowInArea - 1) / 2) << 8 | trails[pos]);
}

uint16_t Convert(uint16_t code) {
  EXPECT_TRUE(KSCodeToJohab(code));
  return code;
}

}  // namespace

TEST(Codeconv, EveryCodePage949PairMatchesItsArea) {
  ASSERT_TRUE(SetAnsiCodePage(949));
  const AnsiTables& t = Ansi();
  int ksSyllables = 0, extSyllables = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x41; trail <= 0xFE; ++trail) {
      const uint16_t code = uint16_t(lead << 8 | trail);
      const char16_t u = t.pair[code];
      const int r = lead - 0xA0, c = trail - 0xA0;
      const bool ks = lead >= 0xA1 && trail >= 0xA1;
      uint16_t expected;
      if (ks && r <= 12) {
        expected = ExpectedSharedLead(0xD9, r, c);
      } else if (ks && (r == 13 || (r == 14 && c <= 34))) {
        expected = uint16_t(0xD480 + (r - 13) * 94 + c - 1);
      } else if (ks && r >= 16 && r <= 40) {
        ASSERT_TRUE(u >= 0xAC00 && u <= 0xD7A3) << std::hex << code;
        expected = ExpectedSyllable(u);
        ++ksSyllables;
      } else if (ks && r >= 42 && r <= 93) {
        expected = ExpectedSharedLead(0xE0, r - 41, c);
      } else if (ks) {
        expected = 0x2020;
      } else if (u >= 0xAC00 && u <= 0xD7A3) {
        expected = ExpectedSyllable(u);
        ++extSyllables;
      } else {
        continue;  // not a character of code page 949
      }
      ASSERT_EQ(Convert(code), expected) << std::hex << code;
    }
  }
  EXPECT_EQ(ksSyllables, 2350);
  EXPECT_EQ(extSyllables, kExtensionTableSize);
}

TEST(Codeconv, KnownCodes) {
  const std::pair<uint16_t, uint16_t> cases[] = {
      {0xB0A1, 0x8861},
      {0xC7D1, 0xD065},
      {0xB1A8, 0x89F3},
      {0xB4D3, 0x93AB},
      {0xBDED, 0xB185},
      {0x8141, 0x8863},
      {0xC652, 0xD3BD},
      {0xA1A1, 0xD931},
      {0xA2A1, 0xD9A1},
      {0xA4A1, 0xDAA1},
      {0xCAA1, 0xE031},
      {0xFDFE, 0xF9FE},
      {0xADA1, 0xD480},
      {0xAEC2, 0xD4FF},
      {0xAEC3, 0x2020},
      {0xAFA1, 0x2020},
      {0xC9A1, 0x2020},
      {0xFEA1, 0x2020},
      // A code outside the three extension lead ranges reads as the first
      // extension syllable.
      {0x4141, 0x8863},
  };
  for (auto [ks, johab] : cases) EXPECT_EQ(Convert(ks), johab) << std::hex << ks;
}

TEST(Codeconv, CodesBeforeTheFirstSyllableAreLeftAlone) {
  // Zero, and lead 0x81 with a trail byte below 0x41, which would give a
  // place before the first extension syllable.
  for (uint16_t code : {0x0000, 0x8100, 0x8120, 0x8140}) {
    uint16_t c = code;
    EXPECT_FALSE(KSCodeToJohab(c)) << std::hex << code;
    EXPECT_EQ(c, code);
  }
}
