#pragma once
// The arithmetic of the button bar and the image button: item rectangles,
// shading, picture choice, placement and automatic size.
#include <cstdint>

namespace orvel {

struct TRect32 {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TRect32&) const = default;
};
struct TPoint32 {
  int32_t X = 0, Y = 0;
  bool operator==(const TPoint32&) const = default;
};

// Button bar. The sizing grip takes the last kGripWidth pixels; items share
// the rest.
inline constexpr int32_t kGripWidth = 18;
inline constexpr int32_t kGripArea = 20;  // the grip's mouse area and separator

TRect32 ButtonBarItemRect(int32_t index, int32_t count, int32_t clientWidth, int32_t clientHeight, bool sizeGrip);
// The item at x (any y), or -1.
int32_t ButtonBarItemAt(int32_t x, int32_t count, int32_t clientWidth, int32_t clientHeight, bool sizeGrip);
// Each channel of 0xRRGGBB reduced by percent (channel - channel * percent / 100).
uint32_t ShadeColor(uint32_t rgb, int percent);

// Image button.
enum class TOVBtnTextLayout { blTextLeft, blTextRight, blTextTop, blTextBottom, blTextCenter };
enum TOVBtnState : int32_t { bsNormal = 0, bsHot = 1, bsDisabled = 2, bsPressed = 3 };

struct TPictureChoice {
  bool Down = false, Enabled = true, MouseInside = false;
  TOVBtnState State = bsNormal;
};
// The index (0-based) of the picture to draw from a strip of numImages.
int32_t ImageButtonPicture(int32_t numImages, const TPictureChoice& c);

struct TButtonPlacement {
  TPoint32 Picture, Text;
};
TButtonPlacement ImageButtonPlacement(TOVBtnTextLayout layout, bool showText, int32_t width, int32_t height,
                                      int32_t pictureWidth, int32_t pictureHeight, int32_t textWidth,
                                      int32_t textHeight);

// The automatic size, or false when it would be smaller than 3 x 3 (the size
// then stays). lineHeight is the height of "Ag".
bool ImageButtonAutoSize(TOVBtnTextLayout layout, bool showText, int32_t pictureWidth, int32_t imageHeight,
                         int32_t textWidth, int32_t textHeight, int32_t lineHeight, int32_t& width, int32_t& height);

}  // namespace orvel
