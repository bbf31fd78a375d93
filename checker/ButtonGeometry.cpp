#include "checker/ButtonGeometry.h"

#include <algorithm>

namespace orvel {

TRect32 ButtonBarItemRect(int32_t index, int32_t count, int32_t clientWidth, int32_t clientHeight, bool sizeGrip) {
  if (count <= 0) return {};
  const int32_t w = (clientWidth - (sizeGrip ? kGripWidth : 0)) / count;
  TRect32 r{index * w, 1, (index + 1) * w - 2, clientHeight};
  if (sizeGrip && index == count - 1) r.Right = clientWidth - kGripWidth;
  return r;
}

int32_t ButtonBarItemAt(int32_t x, int32_t count, int32_t clientWidth, int32_t clientHeight, bool sizeGrip) {
  for (int32_t i = 0; i < count; ++i) {
    const TRect32 r = ButtonBarItemRect(i, count, clientWidth, clientHeight, sizeGrip);
    if (x >= r.Left && x < r.Right) return i;
  }
  return -1;
}

uint32_t ShadeColor(uint32_t rgb, int percent) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int32_t c = int32_t(rgb >> shift & 0xFF);
    out |= uint32_t(c - c * percent / 100) << shift;
  }
  return out;
}

int32_t ImageButtonPicture(int32_t numImages, const TPictureChoice& c) {
  if (numImages <= 1) return 0;
  if (c.Down && numImages > 3) return 3;
  if (!c.Enabled && numImages > 2) return 2;
  if (c.State == bsHot && c.MouseInside) return 1;
  if (c.State == bsPressed && numImages > 3) return 3;
  return 0;
}

TButtonPlacement ImageButtonPlacement(TOVBtnTextLayout layout, bool showText, int32_t width, int32_t height,
                                      int32_t pictureWidth, int32_t pictureHeight, int32_t textWidth,
                                      int32_t textHeight) {
  if (!showText) return {{1, 1}, {}};
  const int32_t picMidX = (width - pictureWidth) / 2, picMidY = (height - pictureHeight) / 2;
  const int32_t textMidX = (width - textWidth) / 2, textMidY = (height - textHeight) / 2;
  switch (layout) {
    case TOVBtnTextLayout::blTextLeft: return {{width - pictureWidth - 1, picMidY}, {2, textMidY}};
    case TOVBtnTextLayout::blTextRight: return {{1, picMidY}, {pictureWidth + 2, textMidY}};
    case TOVBtnTextLayout::blTextTop: return {{picMidX, height - pictureHeight - 1}, {textMidX, 2}};
    case TOVBtnTextLayout::blTextBottom: return {{picMidX, 1}, {textMidX, pictureHeight + 2}};
    case TOVBtnTextLayout::blTextCenter: break;
  }
  return {{picMidX, picMidY}, {textMidX, textMidY}};
}

bool ImageButtonAutoSize(TOVBtnTextLayout layout, bool showText, int32_t pictureWidth, int32_t imageHeight,
                         int32_t textWidth, int32_t textHeight, int32_t lineHeight, int32_t& width, int32_t& height) {
  int32_t w = pictureWidth + 2, h = imageHeight + 2;
  if (showText) {
    switch (layout) {
      case TOVBtnTextLayout::blTextTop:
      case TOVBtnTextLayout::blTextBottom:
        h += lineHeight + 4;
        w = std::max(w, textWidth + 4);
        break;
      case TOVBtnTextLayout::blTextLeft:
      case TOVBtnTextLayout::blTextRight:
        w += textWidth + 4;
        h = std::max(h, textHeight + 4);
        break;
      case TOVBtnTextLayout::blTextCenter:
        w = std::max(w, textWidth + 4);
        h = std::max(h, textHeight + 4);
        break;
    }
  }
  if (w < 3 || h < 3) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace orvel
