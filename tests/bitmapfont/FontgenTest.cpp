#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "support/TempDir.h"
#include "tools/fontgen/HangulFit.h"
#include "tools/fontgen/SyllableCounts.h"
#include "tools/fontgen/UnifontHex.h"
#include "tools/fontgen/WholeFonts.h"
#include "viewer/bitmapfont/Codeconv.h"
#include "viewer/bitmapfont/Putbmpfont.h"

using namespace orvel;
using namespace orvel::fontgen;

namespace {

struct Region {
  int x0, x1, y0, y1;  // inclusive
  bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};
// Initials top left, vowels right, finals at the bottom, with a free
// column and row between them.
constexpr Region kInitialArea{0, 7, 0, 9}, kVowelArea{9, 15, 0, 9}, kFinalArea{0, 15, 11, 15};

TGlyphBits RandomPiece(std::mt19937& rng, const Region& r) {
  TGlyphBits g;
  g.Width = 16;
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x)
      if (rng() % 5 == 0) g.SetInk(x, y);
  return g;
}

// Syllables that really are unions of pieces in the set layout.
THangulPieces RandomPieces() {
  std::mt19937 rng(4);
  THangulPieces p;
  for (auto& set : p.Initial)
    for (int i = 1; i < 20; ++i) set[i] = RandomPiece(rng, kInitialArea);
  // After ㄱ and ㅋ (sets 0 and 2) a vowel is its usual shape (sets 1 and
  // 3) moved a pixel to the right, as fonts tend to draw it.
  for (int set : {1, 3}) {
    for (int i = 1; i < 22; ++i) {
      p.Vowel[set][i] = RandomPiece(rng, kVowelArea);
      TGlyphBits& moved = p.Vowel[set - 1][i];
      moved.Width = 16;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 15; ++x)
          if (p.Vowel[set][i].Ink(x, y)) moved.SetInk(x + 1, y);
    }
  }
  for (auto& set : p.Final)
    for (int i = 1; i < 28; ++i) set[i] = RandomPiece(rng, kFinalArea);
  return p;
}

TGlyphBits Compose(const THangulPieces& pieces, char16_t syllable) {
  const THangulParts p = HangulParts(SyllableToJohab(syllable));
  TGlyphBits g = pieces.Initial[p.InitialSet][p.Initial];
  const TGlyphBits& v = pieces.Vowel[p.VowelSet][p.Vowel];
  const TGlyphBits& f = pieces.Final[p.FinalSet][p.Final];
  for (int i = 0; i < 32; ++i) g.Bits[i] |= v.Bits[i] | f.Bits[i];
  return g;
}

bool InkOnlyIn(const TGlyphBits& g, const Region& r) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (g.Ink(x, y) && !r.Holds(x, y)) return false;
  return true;
}

TGlyphBits Glyph(int width, std::initializer_list<std::pair<int, int>> ink) {
  TGlyphBits g;
  g.Width = width;
  for (auto [x, y] : ink) g.SetInk(x, y);
  return g;
}

// The syllables the fit draws otherwise than given.
std::vector<int> Differing(const THangulPieces& fit, const std::vector<TGlyphBits>& syllables) {
  std::vector<int> out;
  for (int s = 0; s < kSyllables; ++s)
    if (std::memcmp(Compose(fit, char16_t(0xAC00 + s)).Bits, syllables[size_t(s)].Bits, 32) != 0) out.push_back(s);
  return out;
}

}  // namespace

TEST(Fontgen, FitRecoversPiecesOfATrulyComposedFont) {
  const THangulPieces truth = RandomPieces();
  std::vector<TGlyphBits> syllables;
  for (int s = 0; s < kSyllables; ++s) syllables.push_back(Compose(truth, char16_t(0xAC00 + s)));

  const THangulPieces fit = FitHangulPieces(syllables, std::vector<float>(kSyllables, 1.0f));
  for (int s = 0; s < kSyllables; ++s) {
    const TGlyphBits got = Compose(fit, char16_t(0xAC00 + s));
    ASSERT_EQ(std::memcmp(got.Bits, syllables[size_t(s)].Bits, 32), 0) << "syllable " << s;
  }
  // No piece carries a stroke of another jamo, so each also draws alone.
  for (const auto& set : fit.Initial)
    for (const auto& g : set) EXPECT_TRUE(InkOnlyIn(g, kInitialArea));
  for (const auto& set : fit.Vowel)
    for (const auto& g : set) EXPECT_TRUE(InkOnlyIn(g, kVowelArea));
  for (const auto& set : fit.Final)
    for (const auto& g : set) EXPECT_TRUE(InkOnlyIn(g, kFinalArea));

  const std::string file = HangulFontFile(fit);
  ASSERT_EQ(file.size(), size_t(kHanFontSize));
  EXPECT_EQ(file.substr(0, 32), std::string(32, '\0'));  // glyph 0 of set 0
}

TEST(Fontgen, AHeavierSyllableIsDrawnExactlyAtTheCostOfLighterOnes) {
  const THangulPieces truth = RandomPieces();
  std::vector<TGlyphBits> syllables;
  for (int s = 0; s < kSyllables; ++s) syllables.push_back(Compose(truth, char16_t(0xAC00 + s)));
  // 나 alone lacks one pixel of its initial, which it shares with 내, 냐 ...
  // 니: one piece cannot draw both.
  const int na = u'나' - 0xAC00;
  const THangulParts parts = HangulParts(SyllableToJohab(u'나'));
  const TGlyphBits& initial = truth.Initial[parts.InitialSet][parts.Initial];
  int p = 0;
  while (!initial.Ink(p % 16, p / 16)) ++p;
  syllables[size_t(na)].Bits[(p / 16) * 2 + (p % 16) / 8] &= uint8_t(~(0x80 >> (p % 8)));
  std::vector<int> sharing;
  for (int s = 0; s < kSyllables; ++s) {
    const THangulParts other = HangulParts(SyllableToJohab(char16_t(0xAC00 + s)));
    if (s != na && other.InitialSet == parts.InitialSet && other.Initial == parts.Initial) sharing.push_back(s);
  }
  ASSERT_FALSE(sharing.empty());

  std::vector<float> weights(kSyllables, 1.0f);
  EXPECT_EQ(Differing(FitHangulPieces(syllables, weights), syllables), std::vector<int>{na});
  weights[size_t(na)] = 100;
  EXPECT_EQ(Differing(FitHangulPieces(syllables, weights), syllables), sharing);
}

TEST(Fontgen, SymbolCellsCentreStretchOrReplaceNarrowGlyphs) {
  std::vector<TGlyphBits> unifont(0x10000);
  unifont[u'-'] = Glyph(8, {{2, 8}, {3, 8}, {4, 8}, {5, 8}});
  unifont[0x00AD] = Glyph(8, {{0, 0}, {7, 15}});    // a dashed box
  unifont[0x3164] = Glyph(16, {{0, 0}, {15, 15}});  // a dashed box
  unifont[0x2500] = Glyph(8, {{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}});
  unifont[0x2502] = Glyph(8, {{3, 0}, {3, 15}});
  unifont[0x203B] = Glyph(16, {{0, 1}, {15, 2}});

  EXPECT_EQ(std::memcmp(CellGlyph(unifont, 0x203B).Bits, unifont[0x203B].Bits, 32), 0);
  // A narrow symbol is centred; the soft hyphen becomes the hyphen.
  const TGlyphBits hyphen = CellGlyph(unifont, 0x00AD);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(hyphen.Ink(x, 8), x >= 6 && x <= 9) << x;
  EXPECT_FALSE(hyphen.Ink(4, 0));
  // The Hangul filler is blank.
  const TGlyphBits filler = CellGlyph(unifont, 0x3164);
  EXPECT_EQ(std::memcmp(filler.Bits, TGlyphBits{}.Bits, 32), 0);
  // Box-drawing lines reach both edges; vertical strokes stay one pixel.
  const TGlyphBits line = CellGlyph(unifont, 0x2500);
  for (int x = 0; x < 16; ++x) EXPECT_TRUE(line.Ink(x, 7)) << x;
  const TGlyphBits bar = CellGlyph(unifont, 0x2502);
  int inkInRow = 0;
  for (int x = 0; x < 16; ++x) inkInRow += bar.Ink(x, 0);
  EXPECT_EQ(inkInRow, 1);
}

TEST(Fontgen, ReadsUnifontHexLines) {
  test::TempDir dir;
  const std::string path = dir.Write("u.hex",
                                     "0041:0000000018242442427E424242420000\n"
                                     "AC00:00000000001000101F9000900090009E01100110021004101810001000100000\r\n"
                                     "not a glyph line\n"
                                     "zz:0000000018242442427E424242420000\n"  // no code point: skipped, not thrown
                                     "0042:12\n");
  std::vector<TGlyphBits> glyphs;
  ASSERT_TRUE(LoadUnifontHex(path, glyphs));
  EXPECT_EQ(glyphs[0x41].Width, 8);
  EXPECT_EQ(glyphs[0x41].Bits[2 * 4], 0x18);  // row 4, left byte
  EXPECT_EQ(glyphs[0xAC00].Width, 16);
  EXPECT_EQ(glyphs[0xAC00].Bits[5], 0x10);  // row 2, right byte
  EXPECT_EQ(glyphs[0x42].Width, 0);
  EXPECT_FALSE(LoadUnifontHex(dir.File("missing.hex"), glyphs));
}

TEST(Fontgen, ReadsTheSyllableFrequencyTable) {
  test::TempDir dir;
  std::vector<double> counts;
  ASSERT_TRUE(LoadSyllableCounts(dir.Write("f.txt", "# header\nB2E4\t39166\r\nAC00\t2\n\nD7A3\t1\n"), counts));
  ASSERT_EQ(counts.size(), size_t(kSyllables));
  EXPECT_EQ(counts[0xB2E4 - 0xAC00], 39166);
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[kSyllables - 1], 1);
  EXPECT_EQ(counts[1], 0);
  // Not a syllable, or not a count: the table is not used at all.
  for (const char* bad : {"0041\t3\n", "AC00 many\n", "AC00\t-1\n"})
    EXPECT_FALSE(LoadSyllableCounts(dir.Write("bad.txt", bad), counts)) << bad;
  EXPECT_FALSE(LoadSyllableCounts(dir.File("missing.txt"), counts));
}
