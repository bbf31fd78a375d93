#include "bench/fonts/ContactSheet.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include "viewer/bitmapfont/Codeconv.h"
#include "viewer/bitmapfont/Putbmpfont.h"

namespace orvel::fontbench {
namespace {

using fontgen::TGlyphBits;

// Draws one 16 x 16 glyph at (x, y), scale pixels per dot; differing dots
// of the composed glyph in red (extra ink) or orange (missing ink).
void DrawGlyph(QPainter& p, int x0, int y0, int scale, const TBitmapGlyph* composed, const TGlyphBits& unifont) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool want = unifont.Ink(x, y);
      const bool ink = composed ? composed->Ink(x, y) : want;
      QColor c = ink ? Qt::black : Qt::white;
      if (composed && ink && !want) c = QColor(220, 0, 0);
      if (composed && !ink && want) c = QColor(255, 170, 60);
      p.fillRect(x0 + x * scale, y0 + y * scale, scale, scale, c);
    }
}

TGlyphBits Plain(const TBitmapGlyph& g) {
  TGlyphBits out;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (g.Ink(x, y)) out.SetInk(x, y);
  return out;
}

}  // namespace

bool WriteContactSheet(const std::string& path, const std::u16string& sample, const std::u16string& shown,
                       const std::vector<TGlyphBits>& unifont) {
  constexpr int kScale = 3, kCell = 16 * kScale, kEntry = 3 * kCell + 8, kGap = 10;
  const int rows = int((shown.size() + kSheetColumns - 1) / kSheetColumns);
  const int textHeight = 2 * 16 + 2 * kGap;
  QImage img(int(kSheetColumns) * (kEntry + kGap) + kGap, textHeight + rows * (kCell + kGap) + kGap,
             QImage::Format_RGB32);
  img.fill(QColor(200, 210, 225));
  QPainter p(&img);
  p.fillRect(0, 0, img.width(), textHeight, Qt::white);
  int x = kGap;
  for (char16_t ch : sample) {
    if (ch != u' ') {
      const TBitmapGlyph g = BitmapGlyphOfCode(SyllableToJohab(ch), true);
      for (int y = 0; y < 16; ++y)
        for (int gx = 0; gx < 16; ++gx)
          if (g.Ink(gx, y)) p.fillRect(x + gx * 2, kGap + y * 2, 2, 2, Qt::black);
    }
    x += ch == u' ' ? 16 : 32;
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == 0) continue;
    const int cx = kGap + int(i % kSheetColumns) * (kEntry + kGap);
    const int cy = textHeight + kGap + int(i / kSheetColumns) * (kCell + kGap);
    const TBitmapGlyph g = BitmapGlyphOfCode(SyllableToJohab(shown[i]), true);
    DrawGlyph(p, cx, cy, kScale, nullptr, Plain(g));
    DrawGlyph(p, cx + kCell + 4, cy, kScale, &g, unifont[shown[i]]);
    DrawGlyph(p, cx + 2 * kCell + 8, cy, kScale, nullptr, unifont[shown[i]]);
  }
  p.end();
  return img.save(QString::fromStdString(path));
}

}  // namespace orvel::fontbench
