// Style files and colour codes.
#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "support/TempDir.h"
#include "viewer/highlight/SynStyle.h"

namespace orvel {
namespace {

constexpr TColor kNavy = 0x800000;  // blue 128

TEST(StyleFileTest, ColourCodes) {
  EXPECT_EQ(ColorToHexCode(0x0000FF), u"#FF0000");
  EXPECT_EQ(ColorToHexCode(0xFF123456), u"#563412") << "bits 24-31 are ignored";
  EXPECT_EQ(HexCodeToColor(u"#FF0000"), 0x0000FFu);
  EXPECT_EQ(HexCodeToColor(u"#a0B0c0 and more"), 0xC0B0A0u);
  EXPECT_EQ(HexCodeToColor(u"#FFF"), 0xFFu) << "missing components read as 0";
  for (TColor c : {0x000000u, 0xFFFFFFu, 0x123456u, 0xABCDEFu})
    EXPECT_EQ(HexCodeToColor(ColorToHexCode(c | 0x7F000000u)), c);
}

TEST(StyleFileTest, ReadsColoursWithTheirFallbacks) {
  test::TempDir dir;
  TOVSynLangStyle st;
  ASSERT_TRUE(st.LoadFromFile(dir.Write("a.sty", "Normal=#000000,#000080\n")));
  for (int id = 0; id < kStylesPerLang; ++id)
    EXPECT_EQ(st.Get(id), (TOVSynStyleColors{kBlack, kNavy})) << "style " << id;

  ASSERT_TRUE(st.LoadFromFile(
      dir.Write("b.sty",
                "\xEF\xBB\xBF"
                "number=#FF0000,#00FF00\r\nComment=00FF00\r\nString1 =#0000FF\r\n"
                "Item3=\"#123456\" #654321 #FFFFFF\r\nItem3=#000000\r\nItem9=,#0000FF\r\nNormal=#111111\r\n")));
  EXPECT_EQ(st.Get(ssNormal), (TOVSynStyleColors{0x111111, kWhite}));
  EXPECT_EQ(st.Get(ssNumber), (TOVSynStyleColors{0x0000FF, 0x00FF00})) << "after the BOM, any letter case";
  EXPECT_EQ(st.Get(ssComment), (TOVSynStyleColors{kBlack, kWhite})) << "no # in front";
  EXPECT_EQ(st.Get(ssString1), (TOVSynStyleColors{kBlack, kWhite})) << "blank before =";
  EXPECT_EQ(st.Get(ssItem0 + 3), (TOVSynStyleColors{0x563412, 0x214365})) << "first key counts";
  EXPECT_EQ(st.Get(ssItem0 + 9), (TOVSynStyleColors{kBlack, 0xFF0000}));
}

TEST(StyleFileTest, ABomAloneIsALineOfItsOwn) {
  test::TempDir dir;
  TOVSynLangStyle st;
  st.LoadFromFile(dir.Write("c.sty", "\xEF\xBB\xBF\nNumber=#FF0000\n"));
  EXPECT_EQ(st.Get(ssNumber).Text, 0x0000FFu);
  st.LoadFromFile(dir.Write("d.sty", "\xEF\xBB\xBFNumber=#FF0000"));
  EXPECT_EQ(st.Get(ssNumber).Text, 0x0000FFu);
}

TEST(StyleFileTest, MissingFileKeepsTheTable) {
  TOVSynLangStyle st;
  st.Set(ssNumber, {0x123456, 0x654321});
  EXPECT_FALSE(st.LoadFromFile("/nonexistent/x.sty"));
  EXPECT_EQ(st.Get(ssNumber), (TOVSynStyleColors{0x123456, 0x654321}));
}

TEST(StyleFileTest, SaveThenLoadGivesTheSameTable) {
  test::TempDir dir;
  TOVSynLangStyle st;
  st.Set(ssNormal, {0x101010, 0xF0F0F0});
  st.Set(ssComment, {0x008000, 0xF0F0F0});
  st.Set(ssItem0, {0x0000FF, 0xFFFF00});
  const std::string text = st.SaveToText();
  EXPECT_EQ(text.substr(0, 38), "Normal=#101010,#F0F0F0\r\nNumber=#000000");
  EXPECT_NE(text.find("\r\nComment=#008000\r\n"), std::string::npos) << "Normal's background is not repeated";
  EXPECT_NE(text.find("\r\nItem0=#FF0000,#00FFFF\r\n"), std::string::npos);
  const std::string path = dir.File("e.sty");
  st.SaveToFile(path);
  TOVSynLangStyle back;
  back.LoadFromFile(path);
  for (int id = 0; id < kStylesPerLang; ++id) EXPECT_EQ(back.Get(id), st.Get(id)) << "style " << id;
  EXPECT_THROW(st.SaveToFile(dir.File("no/such/folder/f.sty")), EOrvelError);
}

}  // namespace
}  // namespace orvel
