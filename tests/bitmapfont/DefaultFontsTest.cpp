#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/ProgramFolder.h"
#include "support/FakePlatformUI.h"
#include "tools/fontgen/UnifontHex.h"
#include "viewer/bitmapfont/Codeconv.h"
#include "viewer/bitmapfont/FallbackFont.h"
#include "viewer/bitmapfont/Putbmpfont.h"

using namespace orvel;

namespace {

// The program folder of the build: ORVEL_BIN_DIR, or bin/ beside the
// tests' folder.
std::string FontsFolder() {
  const char* bin = std::getenv("ORVEL_BIN_DIR");
  return JoinPath(bin && *bin ? std::string(bin) : ProgramFolder() + "/../bin", "Fonts");
}

int InkCount(const TBitmapGlyph& g) {
  int n = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < g.GetWidth(); ++x) n += g.Ink(x, y);
  return n;
}

TBitmapGlyph OfKS(uint16_t ks) {
  KSCodeToJohab(ks);
  return BitmapGlyphOfCode(ks, true);
}

}  // namespace

// The fonts the build generates from Unifont: right sizes, and the glyphs
// the viewer shows for everyday text are there.
TEST(DefaultFonts, AreGeneratedWithTheirSizesAndLoad) {
  const std::string folder = FontsFolder();
  const std::pair<const char*, uintmax_t> files[] = {{"default.han", kHanFontSize},
                                                     {"default.eng", kEngFontSize},
                                                     {"default.ksg", kKSGFontSize},
                                                     {"default.spc", kSymbolGlyphs * 32},
                                                     {"hanja.fnt", kHanjaFontSize}};
  for (auto [name, size] : files) {
    std::error_code ec;
    EXPECT_EQ(std::filesystem::file_size(folder + "/" + name, ec), size) << name;
  }
  test::ScopedFakeUI ui;
  LoadBitmapFontsFrom(folder, "default.han", "default.eng", "default.ksg", "default.spc");
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_TRUE(SetAnsiCodePage(949));

  EXPECT_GT(InkCount(BitmapGlyphOfChar(u'A')), 10);
  EXPECT_EQ(InkCount(BitmapGlyphOfChar(u' ')), 0);
  for (char16_t ch : {u'가', u'한', u'원', u'똠', u'漢', u'─', u'※'})
    EXPECT_GT(InkCount(BitmapGlyphOfChar(ch)), 10) << std::hex << int(ch);
  EXPECT_EQ(InkCount(OfKS(0xA1A1)), 0);  // ideographic space
  EXPECT_EQ(InkCount(OfKS(0xA4D4)), 0);  // Hangul filler: no placeholder box
  // The soft hyphen shows as a plain hyphen, not as a dashed box.
  const TBitmapGlyph softHyphen = OfKS(0xA1A9);
  EXPECT_GT(InkCount(softHyphen), 0);
  EXPECT_LT(InkCount(softHyphen), 12);
  // Box-drawing lines reach both edges of the cell so that they join.
  const TBitmapGlyph line = BitmapGlyphOfChar(u'─');
  int row = 0;
  while (row < 16 && !line.Ink(0, row)) ++row;
  ASSERT_LT(row, 16);
  EXPECT_TRUE(line.Ink(15, row));
}

// Characters the code page cannot represent are drawn with Unifont's glyph,
// and their width in cells follows it; only one Unifont lacks is "?".
TEST(DefaultFonts, FallbackGlyphsAreUnifontsForCharactersOutsideTheCodePage) {
  const std::string folder = FontsFolder();
  std::error_code ec;
  EXPECT_EQ(std::filesystem::file_size(folder + "/" + kFallbackFontName, ec), uintmax_t(kFallbackFontSize));
  std::vector<fontgen::TGlyphBits> unifont;
  ASSERT_TRUE(fontgen::LoadUnifontHex(ORVEL_UNIFONT_HEX, unifont));
  ASSERT_TRUE(SetAnsiCodePage(949));
  test::ScopedFakeUI ui;
  LoadBitmapFontsFrom(folder, "default.han", "default.eng", "default.ksg", "default.spc");
  const TBitmapGlyph question = BitmapGlyphOfChar(u'?');

  // A no-break space, a CJK ideograph outside code page 949, the mark of a
  // zero byte.
  for (char16_t ch : {u'\u00A0', u'\u3400', u'\u2400'}) {
    uint16_t code;
    ASSERT_EQ(AnsiCodeOf(ch, code), 1) << std::hex << int(ch);
    ASSERT_EQ(code, '?') << std::hex << int(ch);
    const fontgen::TGlyphBits& want = unifont[ch];
    ASSERT_NE(want.Width, 0) << std::hex << int(ch);
    EXPECT_EQ(BitmapCells()[ch], want.Width / 8) << std::hex << int(ch);
    const TBitmapGlyph got = BitmapGlyphOfChar(ch);
    ASSERT_EQ(got.GetWidth(), want.Width) << std::hex << int(ch);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < want.Width; ++x)
        EXPECT_EQ(got.Ink(x, y), want.Ink(x, y)) << std::hex << int(ch) << " " << x << "," << y;
  }
  EXPECT_EQ(InkCount(BitmapGlyphOfChar(u'\u00A0')), 0);  // drawn as a space
  // A typographic quote is in code page 949: its symbol-font glyph is
  // Unifont's, centred in a 16-pixel cell.
  const TBitmapGlyph quote = BitmapGlyphOfChar(u'\u201C');
  ASSERT_EQ(unifont[0x201C].Width, 8);
  EXPECT_EQ(BitmapCells()[0x201C], 2);
  ASSERT_EQ(quote.GetWidth(), 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(quote.Ink(x + 4, y), unifont[0x201C].Ink(x, y)) << x << "," << y;
  // The code page's own characters keep their glyphs and widths.
  EXPECT_EQ(BitmapCells()[u'A'], 1);
  EXPECT_EQ(BitmapCells()[u'가'], 2);
  EXPECT_EQ(BitmapCells()[u'漢'], 2);
  // Without a Unifont glyph (a lone surrogate): "?".
  EXPECT_EQ(BitmapCells()[0xD800], 1);
  EXPECT_EQ(std::memcmp(BitmapGlyphOfChar(0xD800).Bits, question.Bits, 32), 0);

  // The table follows the code page: code page 1252 has the quote.
  ASSERT_TRUE(SetAnsiCodePage(1252));
  EXPECT_EQ(BitmapCells()[u'\u201C'], 1);
  EXPECT_EQ(BitmapCells()[u'\u3400'], 2);
  ASSERT_TRUE(SetAnsiCodePage(949));
  // And the font: without the file every such character is "?" again.
  LoadBitmapFontsFrom(folder + "/none", "", "", "", "");
  EXPECT_EQ(BitmapCells()[u'\u3400'], 1);
  EXPECT_EQ(std::memcmp(BitmapGlyphOfChar(u'\u3400').Bits, question.Bits, 32), 0);
  LoadBitmapFontsFrom(folder, "", "", "", "");
  EXPECT_EQ(BitmapCells()[u'\u3400'], 2);
}
