#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/CodePage.h"
#include "platform/ProgramFolder.h"
#include "support/FakePlatformUI.h"
#include "viewer/bitmapfont/Codeconv.h"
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
  const std::pair<const char*, uintmax_t> files[] = {
      {"default.han", kHanFontSize}, {"default.eng", kEngFontSize}, {"default.ksg", kKSGFontSize},
      {"default.spc", kSymbolGlyphs * 32}, {"hanja.fnt", kHanjaFontSize}};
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
