#include "checker/ButtonGeometry.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

TEST(ButtonBar, ItemsShareTheWidthLeftOfTheGrip) {
  // 218 pixels, grip: items of 100.
  EXPECT_EQ(ButtonBarItemRect(0, 2, 218, 19, true), (TRect32{0, 1, 98, 19}));
  EXPECT_EQ(ButtonBarItemRect(1, 2, 218, 19, true), (TRect32{100, 1, 200, 19}));
  EXPECT_EQ(ButtonBarItemRect(1, 2, 200, 19, false), (TRect32{100, 1, 198, 19}));
  EXPECT_EQ(ButtonBarItemAt(50, 2, 218, 19, true), 0);
  EXPECT_EQ(ButtonBarItemAt(99, 2, 218, 19, true), -1);  // the gap between items
  EXPECT_EQ(ButtonBarItemAt(150, 2, 218, 19, true), 1);
  EXPECT_EQ(ButtonBarItemAt(210, 2, 218, 19, true), -1);
  EXPECT_EQ(ButtonBarItemAt(10, 0, 218, 19, true), -1);
}

TEST(ButtonBar, ShadesEachChannel) {
  EXPECT_EQ(ShadeColor(0xF0F0F0, 10), 0xD8D8D8u);
  EXPECT_EQ(ShadeColor(0x0A6432, 3), 0x0A6131u);  // 10-0, 100-3, 50-1
}

TEST(ImageButton, ChoosesThePictureByState) {
  const struct {
    int32_t images;
    TPictureChoice choice;
    int32_t picture;
  } cases[] = {
      {1, {true, false, true, bsPressed}, 0},  {4, {true, true, false, bsNormal}, 3},
      {3, {true, true, false, bsNormal}, 0},   {3, {false, false, false, bsNormal}, 2},
      {2, {false, false, false, bsNormal}, 0}, {2, {false, true, true, bsHot}, 1},
      {2, {false, true, false, bsHot}, 0},     {4, {false, true, true, bsPressed}, 3},
      {3, {false, true, true, bsPressed}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageButtonPicture(c.images, c.choice), c.picture);
}

TEST(ImageButton, PlacesPictureAndText) {
  using L = TOVBtnTextLayout;
  auto place = [](L layout) { return ImageButtonPlacement(layout, true, 60, 40, 16, 16, 30, 12); };
  EXPECT_EQ(place(L::blTextRight).Picture, (TPoint32{1, 12}));
  EXPECT_EQ(place(L::blTextRight).Text, (TPoint32{18, 14}));
  EXPECT_EQ(place(L::blTextLeft).Picture, (TPoint32{43, 12}));
  EXPECT_EQ(place(L::blTextTop).Picture, (TPoint32{22, 23}));
  EXPECT_EQ(place(L::blTextTop).Text, (TPoint32{15, 2}));
  EXPECT_EQ(place(L::blTextBottom).Text, (TPoint32{15, 18}));
  EXPECT_EQ(place(L::blTextCenter).Picture, (TPoint32{22, 12}));
  EXPECT_EQ(ImageButtonPlacement(L::blTextRight, false, 60, 40, 16, 16, 30, 12).Picture, (TPoint32{1, 1}));
}

TEST(ImageButton, SizesItselfToPictureAndText) {
  using L = TOVBtnTextLayout;
  int32_t w = 0, h = 0;
  ASSERT_TRUE(ImageButtonAutoSize(L::blTextRight, false, 16, 16, 30, 12, 13, w, h));
  EXPECT_EQ(w, 18);
  EXPECT_EQ(h, 18);
  ASSERT_TRUE(ImageButtonAutoSize(L::blTextRight, true, 16, 16, 30, 20, 13, w, h));
  EXPECT_EQ(w, 18 + 34);
  EXPECT_EQ(h, 24);
  ASSERT_TRUE(ImageButtonAutoSize(L::blTextBottom, true, 16, 16, 30, 12, 13, w, h));
  EXPECT_EQ(w, 34);
  EXPECT_EQ(h, 18 + 17);
  ASSERT_TRUE(ImageButtonAutoSize(L::blTextCenter, true, 16, 16, 30, 12, 13, w, h));
  EXPECT_EQ(w, 34);
  EXPECT_EQ(h, 18);
  w = h = 7;
  EXPECT_FALSE(ImageButtonAutoSize(L::blTextRight, false, 0, 0, 0, 0, 0, w, h));
  EXPECT_EQ(w, 7);
}

}  // namespace
}  // namespace orvel
