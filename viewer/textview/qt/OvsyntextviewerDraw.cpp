// TOVSynTextViewer: drawing into the back buffer. Rows are drawn character
// by character, in the colours the style marks give (or the plain colours),
// with the bitmap fonts or the control's QFont; scrolling by less than a page
// moves the buffer's pixels and draws only the rows that came into view.
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "platform/qt/BackBuffer.h"
#include "platform/qt/QtColor.h"
#include "viewer/bitmapfont/FallbackFont.h"
#include "viewer/bitmapfont/Putbmpfont.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/highlight/Ovsynhighlighter.h"
#include "viewer/textview/HangulJamo.h"
#include "viewer/textview/SynLinesSource.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel {
namespace {

// A bitmap-font glyph into the back buffer.
void PutGlyph(TBackBuffer& pixels, int32_t x, int32_t y, const TBitmapGlyph& g, QRgb ink, QRgb paper) {
  pixels.Glyph(x, y, g.Bits, g.GetWidth(), ink, paper);
}

// The open styles while rows are drawn: colours follow its top.
struct TStyleStack {
  std::vector<int16_t> Ids;
  int16_t Top() const { return Ids.empty() ? 0 : Ids.back(); }
};

}  // namespace

TOVSynStyleColors TOVSynTextViewer::StyleColors(int16_t id) const { return FHighlighter->GetStyles(id); }

void TOVSynTextViewer::FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, TColor color) {
  TBackBuffer(FBuffer, FScale).Fill(x0, y0, x1, y1, ToQRgb(color));
}

void TOVSynTextViewer::Present() { viewport()->update(); }

int16_t TOVSynTextViewer::GetLastStyle(int32_t row) {
  if (row < 0) return 0;
  int32_t line = 0, endCol = 0;
  FLayout.RowEnd(row, line, endCol);
  if (line < 0) return 0;
  return FOpenStyles.OpenStyleAt(*FSource, line, endCol);
}

void TOVSynTextViewer::DrawScreen(bool invalidate) {
  if (Updating()) return;
  FillRect(0, 0, FLayout.ClientWidth(), FLayout.ClientHeight(), FColor);
  if (FLines->GetCount() > 0 && FLayout.TopIndex != -1) {
    DrawLines(FLayout.TopIndex, FLayout.PageRows);
    Present();
  }
  if (invalidate) Present();
}

void TOVSynTextViewer::ScrollBuffer(int32_t oldTop) {
  const int32_t top = FLayout.TopIndex;
  const int32_t d = std::abs(top - oldTop);
  const int32_t pitch = FLayout.Pitch();
  const int32_t w = FLayout.ClientWidth(), h = FLayout.ClientHeight();
  const int32_t margin = FLayout.Options.TopMargin;
  TBackBuffer pixels(FBuffer, FScale);
  if (top < oldTop) {
    pixels.MoveRows(0, d * pitch, h - d * pitch);
    FillRect(0, 0, w, d * pitch, FColor);
    DrawLines(top, d);
  } else if (top > oldTop) {
    pixels.MoveRows(margin + d * pitch, margin, h - d * pitch);
    FillRect(0, margin + (FLayout.PageRows - d - 1) * pitch, w, h, FColor);
    DrawLines(top + FLayout.PageRows - d - 1, d + 1);
  }
  Present();
}

void TOVSynTextViewer::DrawLines(int32_t first, int32_t count) {
  if (first < 0 || first >= FLayout.RowCount || first > FLayout.TopIndex + FLayout.PageRows) return;
  const TViewOptions& opt = FLayout.Options;
  const bool bitmap = opt.UseBitmapFont;
  const int32_t clientWidth = FLayout.ClientWidth();
  const int32_t gutter = FLayout.GetGutterWidth();
  const int32_t numWidth = FLayout.LineNumWidth();
  const int32_t lineHeight = FLayout.LineHeight;
  const int32_t rowHeight = lineHeight + opt.LineSpace;
  const int32_t pitch = FLayout.Pitch();
  const uint8_t* cells = BitmapCells();

  TBackBuffer pixels(FBuffer, FScale);
  QPainter canvas(&FBuffer);
  canvas.setFont(font());
  const int32_t ascent = canvas.fontMetrics().ascent();
  const TBitmapGlyph space = BitmapGlyphOfChar(u' ');
  const std::u16string tabSpaces(opt.TabWidth, u' ');

  const TOVSynStyleColors normal = FStyledDrawing ? StyleColors(0) : TOVSynStyleColors{FForeColor, FBackColor};
  TColor ink = normal.Text, paper = normal.Back;
  // Selected text is shown in the Normal colours swapped.
  const TColor selBack = normal.Text, selText = normal.Back;

  TStyleStack stack;
  auto setStyle = [&](int16_t id) {
    const TOVSynStyleColors c = StyleColors(id);
    ink = c.Text;
    paper = c.Back;
  };
  auto restoreLastStyle = [&] {
    if (!stack.Ids.empty()) setStyle(stack.Top());
    else ink = normal.Text, paper = normal.Back;
  };
  if (FStyledDrawing) {
    const int16_t open = GetLastStyle(first - 1);
    if (open != 0) {
      stack.Ids.push_back(open);
      setStyle(open);
    }
  }

  std::vector<TTextSpan> spans;  // the marks of line spansLine
  int32_t spansLine = -1;

  const bool selection = FSel.IsSelection();
  const bool multiLine = FSel.SelStart.Y != FSel.SelEnd.Y;
  int32_t y = (first - FLayout.TopIndex) * pitch + opt.TopMargin;
  for (int32_t i = first; i < first + count && i < FLayout.RowCount; ++i) {
    int32_t x = gutter - FLayout.HOffset;
    const TRowText row = FLayout.Row(i);
    const int16_t* marks = row.Line >= 0 ? FSource->Styles(row.Line) : nullptr;
    const int32_t n = int32_t(row.Text.size());
    if (n == 0 && selection && FSel.IsLocationInSelText(row.Line, row.Start))
      FillRect(x, y, clientWidth, y + rowHeight, selBack);
    if (OnGetLineMarks && row.Line != spansLine) {
      spansLine = row.Line;
      spans.clear();
      if (row.Line >= 0) OnGetLineMarks(this, row.Line, spans);
    }
    // The first mark that ends inside this row or after it.
    auto mark = std::partition_point(spans.begin(), spans.end(),
                                     [&](const TTextSpan& m) { return m.Start + m.Length <= row.Start; });

    for (int32_t p = 0; p < n; ++p) {
      // A run of jamo is drawn as its syllable at its first unit; the
      // run's other units (ch 0) draw nothing and take no room.
      const char16_t ch = hangul::ShownChar(row.Text, size_t(p));
      const int32_t c = row.Start + p;
      int16_t id = 0;
      if (FStyledDrawing) {
        id = marks ? marks[c] : 0;
        if (id == 0) {
          restoreLastStyle();
        } else if (id > 0) {
          stack.Ids.push_back(id);
          setStyle(id);
        } else if (stack.Top() == -id && !stack.Ids.empty()) {
          restoreLastStyle();
        } else {
          setStyle(int16_t(-id));
        }
      } else {
        ink = FForeColor;
        paper = FBackColor;
      }
      const bool selected = selection && FSel.IsLocationInSelText(row.Line, c);
      while (mark != spans.end() && mark->Start + mark->Length <= c) ++mark;
      const bool marked = mark != spans.end() && mark->Start <= c;
      TColor fg = ink, bg = paper;
      if (selected) fg = selText, bg = selBack;
      else if (marked) fg = kMarkTextColor, bg = kMarkBackColor;

      int32_t advance = 0;
      if (x < clientWidth) {
        if (ch == 0) {
          // inside the syllable drawn before it
        } else if (bitmap) {
          if (ch == u'\t') {
            for (int32_t t = 0; t < opt.TabWidth; ++t) PutGlyph(pixels, x + t * 8, y, space, ToQRgb(fg), ToQRgb(bg));
            advance = opt.TabWidth * TOVTextLayout::kCell;
          } else {
            PutGlyph(pixels, x, y, BitmapGlyphOfChar(ch), ToQRgb(fg), ToQRgb(bg));
            advance = cells[ch] * TOVTextLayout::kCell;
          }
        } else {
          const std::u16string_view text = ch == u'\t' ? std::u16string_view(tabSpaces) : std::u16string_view(&ch, 1);
          advance = FMeasurer.TextExtent(text);
          FillRect(x, y, x + advance, y + lineHeight, bg);
          canvas.setPen(QColor(ToQRgb(fg)));
          canvas.drawText(QPointF(x, y + ascent),
                          QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size())));
        }
        if (selected) {
          FillRect(x, y + lineHeight, x + advance, y + rowHeight, selBack);
          if (p == n - 1 && multiLine) FillRect(x + advance, y, clientWidth, y + rowHeight, selBack);
        } else if (marked) {
          FillRect(x, y + lineHeight, x + advance, y + rowHeight, kMarkBackColor);
        }
      }
      if (FStyledDrawing && id < 0 && !stack.Ids.empty() && stack.Top() == -id) stack.Ids.pop_back();
      x += advance;
    }

    if (opt.ShowLineNum) {
      const TOVSynStyleColors num =
          FStyledDrawing ? StyleColors(ssLineNum) : TOVSynStyleColors{FLineNumColor, FLineNumBackColor};
      FillRect(0, y, numWidth, y + rowHeight, num.Back);
      const std::string digits = std::to_string(int64_t(i) + 1);
      if (bitmap) {
        for (size_t j = 0; j < digits.size(); ++j)
          PutGlyph(pixels, 2 + 8 * int32_t(j), y, BitmapGlyphOfChar(char16_t(digits[j])), ToQRgb(num.Text),
                   ToQRgb(num.Back));
      } else {
        canvas.setPen(QColor(ToQRgb(num.Text)));
        canvas.drawText(QPointF(2, y + ascent), QString::fromStdString(digits));
      }
    }
    if (OnDrawLine) OnDrawLine(this, canvas, i, y, numWidth);
    y += pitch;
  }
}

void TOVSynTextViewer::paintEvent(QPaintEvent*) {
  if (FLayout.TopIndex == -1 || FLines->GetCount() == 0)
    FillRect(0, 0, FLayout.ClientWidth(), FLayout.ClientHeight(), FColor);
  QPainter window(viewport());
  window.drawImage(0, 0, FBuffer);
}

}  // namespace orvel
