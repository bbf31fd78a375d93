#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/CodePage.h"
#include "platform/ProgramFolder.h"
#include "support/FakePlatformUI.h"
#include "support/TempDir.h"
#include "viewer/bitmapfont/Codeconv.h"
#include "viewer/bitmapfont/Putbmpfont.h"

using namespace orvel;
using test::ScopedFakeUI;
using test::TempDir;

namespace {

// Hand-made fonts in file form (1 = ink). Every glyph carries its own
// number as ink in one 16-bit row, so a built glyph tells which pieces or
// which glyph it came from: initial pieces in row 0, vowels in row 4, finals
// in row 8, whole glyphs in row 0.
void Mark(std::string& font, size_t glyph, int row, int value) {
  font[glyph * 32 + size_t(row) * 2] = char(value >> 8);
  font[glyph * 32 + size_t(row) * 2 + 1] = char(value & 0xFF);
}

constexpr int kInitialRow = 0, kVowelRow = 4, kFinalRow = 8;

int PieceMark(int set, int index) { return 0x100 | set << 5 | index; }

// blank0 true: the 11,520-byte layout with blank glyphs 0; false: 11,008.
std::string HangulFont(bool blank0) {
  std::string font;
  auto addSets = [&](int sets, int glyphs, int row) {
    for (int s = 0; s < sets; ++s)
      for (int g = blank0 ? 0 : 1; g < glyphs; ++g) {
        font.append(32, '\0');
        if (g > 0) Mark(font, font.size() / 32 - 1, row, PieceMark(s, g));
      }
  };
  addSets(8, 20, kInitialRow);
  addSets(4, 22, kVowelRow);
  addSets(4, 28, kFinalRow);
  return font;
}

std::string WholeGlyphFont(int glyphs, int firstMark = 0) {
  std::string font(size_t(glyphs) * 32, '\0');
  for (int g = 0; g < glyphs; ++g) Mark(font, size_t(g), 0, (firstMark + g) | 0x8000);
  return font;
}

int RowValue(const TBitmapGlyph& g, int row) { return (~(g.Bits[row * 2] << 8 | g.Bits[row * 2 + 1])) & 0xFFFF; }

// The (set, index) pair a composed glyph took for one piece; -1 when blank.
std::pair<int, int> Piece(const TBitmapGlyph& g, int row) {
  const int v = RowValue(g, row);
  if (v == 0) return {-1, -1};
  return {(v >> 5) & 7, v & 31};
}

// Number of the whole glyph shown; -1 when blank.
int WholeGlyph(const TBitmapGlyph& g) {
  const int v = RowValue(g, 0);
  return v == 0 ? -1 : v & 0x7FFF;
}

TBitmapGlyph Johab(uint16_t code) { return BitmapGlyphOfCode(code, true); }

uint16_t JohabOf(char16_t syllable) { return SyllableToJohab(syllable); }

void LoadHangul(const TempDir& dir, const std::string& name) { LoadBitmapFontsFrom(dir.Path(), name, "", "", ""); }

bool SameGlyph(const TBitmapGlyph& a, const TBitmapGlyph& b) {
  return a.Width == b.Width && std::memcmp(a.Bits, b.Bits, 32) == 0;
}

}  // namespace

TEST(Putbmpfont, SyllablesTakeTheSetsOfTheirShape) {
  TempDir dir;
  dir.Write("Fonts/test.han", HangulFont(true));
  LoadHangul(dir, "Fonts/test.han");
  struct Case {
    char16_t syllable;
    std::pair<int, int> initial, vowel, final;
  };
  const std::pair<int, int> none{-1, -1};
  const Case cases[] = {
      {u'가', {0, 1}, {0, 1}, none},     // ㄱ before a vertical vowel, ㅏ after ㄱ
      {u'각', {5, 1}, {2, 1}, {0, 1}},   // with a final
      {u'고', {1, 1}, {0, 9}, none},     // ㅗ
      {u'구', {2, 1}, {0, 14}, none},    // ㅜ
      {u'과', {3, 1}, {0, 10}, none},    // ㅘ
      {u'궈', {4, 1}, {0, 15}, none},    // ㅝ
      {u'눈', {6, 3}, {3, 14}, {3, 4}},  // ㅜ with a final shares set 6 with ㅗ
      {u'권', {7, 1}, {2, 15}, {1, 4}}, {u'힣', {5, 19}, {3, 21}, {1, 27}},
  };
  for (const Case& c : cases) {
    const TBitmapGlyph g = Johab(JohabOf(c.syllable));
    EXPECT_EQ(g.GetWidth(), 16);
    EXPECT_EQ(Piece(g, kInitialRow), c.initial) << std::hex << int(c.syllable);
    EXPECT_EQ(Piece(g, kVowelRow), c.vowel) << std::hex << int(c.syllable);
    EXPECT_EQ(Piece(g, kFinalRow), c.final) << std::hex << int(c.syllable);
  }
  // A lone jamo coded with fill values draws just that piece from set 0.
  const TBitmapGlyph lone = Johab(0x8000 | 2 << 10 | 2 << 5 | 1);  // ㄱ
  EXPECT_EQ(Piece(lone, kInitialRow), std::make_pair(0, 1));
  EXPECT_EQ(Piece(lone, kVowelRow), none);
  EXPECT_EQ(Piece(lone, kFinalRow), none);
}

TEST(Putbmpfont, BothHangulSizesDrawTheSameSyllables) {
  TempDir dir;
  dir.Write("a.han", HangulFont(true));
  dir.Write("b.han", HangulFont(false));
  ASSERT_EQ(HangulFont(true).size(), size_t(kHanFontSize));
  ASSERT_EQ(HangulFont(false).size(), size_t(kHanFontSizeNoBlank));
  std::vector<TBitmapGlyph> first;
  LoadHangul(dir, "a.han");
  for (char16_t s = 0xAC00; s <= 0xD7A3; ++s) first.push_back(Johab(JohabOf(s)));
  LoadHangul(dir, "b.han");
  for (char16_t s = 0xAC00; s <= 0xD7A3; ++s)
    ASSERT_TRUE(SameGlyph(first[s - 0xAC00], Johab(JohabOf(s)))) << std::hex << int(s);
}

TEST(Putbmpfont, WrongOrMissingHangulFontKeepsTheLoadedGlyphs) {
  TempDir dir;
  dir.Write("good.han", HangulFont(true));
  dir.Write("bad.han", std::string(11000, '\xFF'));
  dir.Write("long.han", HangulFont(true) + "x");
  LoadHangul(dir, "good.han");
  const TBitmapGlyph before = Johab(0xD065);  // 한
  for (const char* name : {"bad.han", "long.han"}) {
    ScopedFakeUI ui;
    LoadHangul(dir, name);
    ASSERT_EQ(ui.messages.size(), 1u) << name;
    EXPECT_EQ(ui.messages[0].text, u"Invalid Font File");
    EXPECT_EQ(ui.messages[0].caption, u"Font Loading Error");
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(SameGlyph(before, Johab(0xD065))) << name;
  }
  ScopedFakeUI ui;
  LoadHangul(dir, "missing.han");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(SameGlyph(before, Johab(0xD065)));
}

TEST(Putbmpfont, EmptyFontFilesChangeNothing) {
  TempDir dir;
  for (const char* name : {"empty.han", "empty.eng", "empty.ksg", "empty.spc", "hanja.fnt"}) dir.Write(name, "");
  const auto before = std::make_unique<TBitmapFontTables>(BitmapFontTables());
  ScopedFakeUI ui;
  LoadBitmapFontsFrom(dir.Path(), "", "empty.eng", "empty.ksg", "empty.spc");
  EXPECT_EQ(std::memcmp(before.get(), &BitmapFontTables(), sizeof *before), 0);
}

TEST(Putbmpfont, ABadHangulFontIsReportedOncePerFile) {
  TempDir dir;
  dir.Write("bad.han", std::string(11000, '\xFF'));
  dir.Write("worse.han", "x");
  ScopedFakeUI ui;
  // Loaded again at each font setting and by each viewer.
  for (int i = 0; i < 5; ++i) LoadHangul(dir, "bad.han");
  EXPECT_EQ(ui.messages.size(), 1u);
  LoadHangul(dir, "worse.han");
  EXPECT_EQ(ui.messages.size(), 2u);
  // Mended, then broken again: reported again.
  dir.Write("bad.han", HangulFont(true));
  LoadHangul(dir, "bad.han");
  dir.Write("bad.han", "broken");
  LoadHangul(dir, "bad.han");
  EXPECT_EQ(ui.messages.size(), 3u);
}

TEST(Putbmpfont, SymbolsHanjaAndGraphicsComeFromTheirPlaces) {
  TempDir dir;
  dir.Write("s.spc", WholeGlyphFont(kSymbolGlyphs));
  dir.Write("g.ksg", WholeGlyphFont(256));
  dir.Write("hanja.fnt", WholeGlyphFont(kHanjaGlyphs));
  LoadBitmapFontsFrom(dir.Path(), "", "", "g.ksg", "s.spc");
  auto glyphOfKS = [](uint16_t ks) {
    EXPECT_TRUE(KSCodeToJohab(ks));
    return WholeGlyph(Johab(ks));
  };
  EXPECT_EQ(glyphOfKS(0xA1A1), 0);
  EXPECT_EQ(glyphOfKS(0xA4A1), 282);  // row 4, cell 1
  EXPECT_EQ(glyphOfKS(0xACFE), 1127);
  EXPECT_EQ(glyphOfKS(0xCAA1), 0);
  EXPECT_EQ(glyphOfKS(0xFDFE), 4887);
  EXPECT_EQ(glyphOfKS(0xADA1), 0x80);
  EXPECT_EQ(glyphOfKS(0xAEC2), 0xFF);
  // A trail byte below the first of an area gives no place: blank.
  EXPECT_EQ(WholeGlyph(Johab(0xD920)), -1);
  EXPECT_EQ(WholeGlyph(Johab(0xE030)), -1);
  // Missing files leave every table as it was.
  TempDir empty;
  ScopedFakeUI ui;
  LoadBitmapFontsFrom(empty.Path(), "none.han", "none.eng", "none.ksg", "none.spc");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(glyphOfKS(0xA4A1), 282);
  EXPECT_EQ(glyphOfKS(0xFDFE), 4887);
  EXPECT_EQ(glyphOfKS(0xAEC2), 0xFF);
}

TEST(Putbmpfont, ShortSymbolFontPutsRowThreeInItsPlace) {
  TempDir dir;
  dir.Write("full.spc", WholeGlyphFont(kSymbolGlyphs, 5000));
  dir.Write("short.spc", WholeGlyphFont(1053));
  ASSERT_EQ(WholeGlyphFont(1053).size(), size_t(kSPCFontShortSize));
  LoadBitmapFontsFrom(dir.Path(), "", "", "", "full.spc");
  LoadBitmapFontsFrom(dir.Path(), "", "", "", "short.spc");
  auto symbol = [](uint16_t ks) {
    KSCodeToJohab(ks);
    return WholeGlyph(Johab(ks));
  };
  EXPECT_EQ(symbol(0xA2E5), 162);  // row 2, cell 69: the last the file has
  EXPECT_EQ(symbol(0xA2E6), -1);   // cells 70-94 of row 2: blank
  EXPECT_EQ(symbol(0xA2FE), -1);
  EXPECT_EQ(symbol(0xA3A1), 163);          // row 3 from file position 163
  EXPECT_EQ(symbol(0xA4A1), 163 + 94);     // row 4
  EXPECT_EQ(symbol(0xACCC), 1052);         // the file's last glyph: row 12, cell 44
  EXPECT_EQ(symbol(0xACCD), 5000 + 1078);  // beyond: the old table
}

TEST(Putbmpfont, ShortFilesKeepTheRestOfTheOldTable) {
  TempDir dir;
  dir.Write("full.ksg", WholeGlyphFont(256, 1000));
  dir.Write("half.ksg", WholeGlyphFont(192));
  dir.Write("full.eng", std::string(4096, '\x01'));
  dir.Write("half.eng", std::string(2048, '\x80'));
  LoadBitmapFontsFrom(dir.Path(), "", "full.eng", "full.ksg", "");
  LoadBitmapFontsFrom(dir.Path(), "", "half.eng", "half.ksg", "");
  EXPECT_EQ(WholeGlyph(Johab(0xD4BF)), 191);
  EXPECT_EQ(WholeGlyph(Johab(0xD4C0)), 1000 + 192);
  EXPECT_EQ(BitmapGlyphOfCode(0x7F, false).Bits[0], 0x7F);  // 0x80 inverted
  EXPECT_EQ(BitmapGlyphOfCode(0x80, false).Bits[0], 0xFE);  // old 0x01, inverted once
}

TEST(Putbmpfont, OneByteCharactersUseTheLatinFont) {
  TempDir dir;
  std::string latin(4096, '\0');
  for (int b = 0; b < 256; ++b) latin[size_t(b) * 16 + 3] = char(b);
  dir.Write("Fonts/Default.ENG", latin);
  SetProgramFolder(dir.Path());
  LoadBitmapFonts("", "default.eng", "", "");  // names ignore letter case
  SetProgramFolder("");
  ASSERT_TRUE(SetAnsiCodePage(949));
  for (char16_t ch : {u'A', u'~', u'\u0E01' /* unmappable: '?' */}) {
    const TBitmapGlyph g = BitmapGlyphOfChar(ch);
    const int expected = ch < 0x80 ? ch : '?';
    EXPECT_EQ(g.GetWidth(), 8);
    EXPECT_EQ(uint8_t(~g.Bits[6]), expected);
    EXPECT_EQ(g.Bits[0], 0xFF);
    EXPECT_EQ(g.Bits[7], 0xFF);  // the right half is paper
  }
}
