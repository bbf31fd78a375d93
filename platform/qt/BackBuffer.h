#pragma once
// Direct access to the pixels of a control's back buffer (a QImage of
// Format_RGB32), in the control's logical coordinates. Logical pixel v
// covers the device pixels [round(v * scale), round((v + 1) * scale)), so at
// a whole-number scale every pixel becomes scale x scale device pixels and
// bitmap glyphs stay sharp; everything is clipped to the image.
#include <QImage>
#include <cstdint>

namespace orvel {

class TBackBuffer {
 public:
  TBackBuffer(QImage& image, qreal scale);

  // Fills [x0, x1) x [y0, y1).
  void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, QRgb color);
  // Draws a monochrome glyph of 16 rows, two bytes a row with the left
  // pixel in the high bit, its top left at (x, y): a set bit is paper, a
  // clear bit ink. Only the first width pixels of a row are drawn.
  void Glyph(int32_t x, int32_t y, const uint8_t (&bits)[32], int32_t width, QRgb ink, QRgb paper);
  // Moves the rows [from, from + height) to [to, to + height).
  void MoveRows(int32_t from, int32_t to, int32_t height);

 private:
  // Whole-number scales, the common case, need no rounding.
  int32_t Device(int32_t v) const { return FWholeScale ? v * FWholeScale : int32_t(qRound(v * FScale)); }

  uint32_t* FBits;
  int32_t FStride, FWidth, FHeight;
  qreal FScale;
  int32_t FWholeScale;  // FScale when it is a whole number, else 0
};

}  // namespace orvel
