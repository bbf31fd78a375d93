#include "platform/qt/BackBuffer.h"

#include <algorithm>
#include <cstring>

namespace orvel {

TBackBuffer::TBackBuffer(QImage& image, qreal scale)
    : FBits(reinterpret_cast<uint32_t*>(image.bits())),
      FStride(int32_t(image.bytesPerLine() / 4)),
      FWidth(image.width()),
      FHeight(image.height()),
      FScale(scale),
      FWholeScale(scale == qreal(int32_t(scale)) ? int32_t(scale) : 0) {}

void TBackBuffer::Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, QRgb color) {
  x0 = std::max(0, Device(x0));
  y0 = std::max(0, Device(y0));
  x1 = std::min(FWidth, Device(x1));
  y1 = std::min(FHeight, Device(y1));
  if (x0 >= x1) return;
  for (int32_t y = y0; y < y1; ++y)
    std::fill(FBits + size_t(y) * FStride + x0, FBits + size_t(y) * FStride + x1, color);
}

void TBackBuffer::Glyph(int32_t x, int32_t y, const uint8_t (&bits)[32], int32_t width, QRgb ink, QRgb paper) {
  width = std::clamp(width, 0, 16);
  if (Device(x + width) <= 0 || Device(x) >= FWidth) return;
  // The device columns of each glyph column, clipped: [left[c], left[c + 1]).
  int32_t left[17];
  for (int32_t col = 0; col <= width; ++col) left[col] = std::clamp(Device(x + col), 0, FWidth);
  for (int32_t row = 0; row < 16; ++row) {
    const uint32_t pattern = uint32_t(bits[row * 2]) << 8 | bits[row * 2 + 1];
    const int32_t top = std::max(0, Device(y + row)), bottom = std::min(FHeight, Device(y + row + 1));
    for (int32_t py = top; py < bottom; ++py) {
      uint32_t* line = FBits + size_t(py) * FStride;
      for (int32_t col = 0; col < width; ++col) {
        const QRgb c = (pattern >> (15 - col)) & 1 ? paper : ink;
        for (int32_t px = left[col]; px < left[col + 1]; ++px) line[px] = c;
      }
    }
  }
}

void TBackBuffer::MoveRows(int32_t from, int32_t to, int32_t height) {
  int32_t src = Device(from), dst = Device(to), n = Device(height);
  if (src < 0) {
    dst -= src;
    n += src;
    src = 0;
  }
  if (dst < 0) {
    src -= dst;
    n += dst;
    dst = 0;
  }
  n = std::min({n, FHeight - src, FHeight - dst});
  if (n <= 0) return;
  // Rows of pixels are contiguous, so a block of rows moves in one go.
  std::memmove(FBits + size_t(dst) * FStride, FBits + size_t(src) * FStride, size_t(n) * FStride * 4);
}

}  // namespace orvel
