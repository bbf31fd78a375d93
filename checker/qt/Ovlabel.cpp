#include "checker/qt/Ovlabel.h"

#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QResizeEvent>

#include "checker/HintText.h"
#include "checker/MarkupWrap.h"
#include "checker/TextLines.h"
#include "checker/qt/QtText.h"

namespace orvel {
namespace {

QFont Styled(QFont font, const TMarkState& s) {
  font.setBold(s.Bold);
  font.setItalic(s.Italic);
  font.setUnderline(s.Underline);
  return font;
}

// A picture of the label's size that paints fonts at the widget's resolution.
QImage LabelImage(const QWidget& w) {
  QImage image(w.size(), QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(w.logicalDpiX() / 0.0254));
  image.setDotsPerMeterY(qRound(w.logicalDpiY() / 0.0254));
  return image;
}

}  // namespace

TOVLabel::TOVLabel(QWidget* parent) : QWidget(parent) { Remeasure(); }

void TOVLabel::Remeasure() {
  FTextRect = CalcTextRect();
  update();
  AdjustBounds();
}

void TOVLabel::SetCaption(const std::u16string& caption) {
  if (caption == FCaption) return;
  FCaption = caption;
  Remeasure();
}

void TOVLabel::SetWordWrap(bool wordWrap) {
  if (wordWrap == FWordWrap) return;
  FWordWrap = wordWrap;
  Remeasure();
}

std::vector<std::u16string> TOVLabel::DisplayLines() const {
  std::vector<std::u16string> lines = SplitTextLines(FCaption);
  if (!FWordWrap || FAutoSize) return lines;
  std::vector<std::u16string> rows;
  for (const std::u16string& line : lines) {
    for (std::u16string& row : WrapMarkupLine(line, width(), [this](std::u16string_view s) { return TextWidth(s); }))
      rows.push_back(std::move(row));
  }
  return rows;
}

void TOVLabel::SetLineSpace(int32_t lineSpace) {
  if (lineSpace == FLineSpace) return;
  FLineSpace = lineSpace;
  Remeasure();
}

void TOVLabel::SetDropShadow(bool drawShadow) {
  if (drawShadow == FDrawShadow) return;
  FDrawShadow = drawShadow;
  update();
  AdjustBounds();
}

void TOVLabel::SetAlignment(TAlignment alignment) {
  FAlignment = alignment;
  update();
}

void TOVLabel::SetLayout(TTextLayout layout) {
  FLayout = layout;
  update();
}

void TOVLabel::SetAutoSize(bool autoSize) {
  FAutoSize = autoSize;
  AdjustBounds();
}

void TOVLabel::SetTransparent(bool transparent) {
  FTransparent = transparent;
  update();
}

QColor TOVLabel::GetColor() const {
  if (FColor.isValid()) return FColor;
  const QWidget* p = parentWidget();
  return (p ? p : this)->palette().color(QPalette::Window);
}

void TOVLabel::SetColor(const QColor& color) {
  FColor = color;
  update();
}

std::u16string TOVLabel::GetTextOnly(std::u16string_view text) const { return orvel::GetTextOnly(text); }

QSize TOVLabel::TextExtent(std::u16string_view line) const {
  int width = 0, height = 0;
  TMarkState state;
  WalkMarkup(line, state, false, [&](std::u16string_view ch, const TMarkState& s) {
    TMarkState measured = s;
    measured.Underline = false;  // underlining changes no width
    const QFontMetrics fm(Styled(font(), measured), this);
    width += fm.horizontalAdvance(ToQ(ch));
    height = std::max(height, fm.height());
  });
  return QSize(width, height);
}

QRect TOVLabel::CalcTextRect() {
  const TTextExtent e = MeasureLines(DisplayLines(), FLineSpace, [this](std::u16string_view line) {
    const QSize s = TextExtent(line);
    return TSize32{s.width(), s.height()};
  });
  FLineHeight = e.LineHeight;
  return QRect(0, 0, e.Width, e.Height);
}

void TOVLabel::AdjustBounds() {
  if (!FAutoSize) return;
  const int oldWidth = width();
  const int newWidth = FTextRect.width();
  const int left = FAlignment == TAlignment::taRightJustify ? x() + oldWidth - newWidth : x();
  setGeometry(left, y(), newWidth, FTextRect.height());
}

void TOVLabel::DrawCaption(QPainter& canvas, int x, int y, std::u16string_view text, const QColor& color) const {
  const QFont oldFont = canvas.font();
  const QPen oldPen = canvas.pen();
  TMarkState state;
  state.Color = QToRgb(color.isValid() ? color : oldPen.color());
  WalkMarkup(text, state, !color.isValid(), [&](std::u16string_view ch, const TMarkState& s) {
    const QFont f = Styled(oldFont, s);
    canvas.setFont(f);
    canvas.setPen(RgbToQ(s.Color));
    const QFontMetrics fm(f, canvas.device());
    const QString q = ToQ(ch);
    canvas.drawText(QPoint(x, y + fm.ascent()), q);
    x += fm.horizontalAdvance(q);
  });
  canvas.setFont(oldFont);
  canvas.setPen(oldPen);
}

void TOVLabel::DoDrawText(QPainter& canvas, QRect& rect, int flags) {
  if (flags & kCalcRect) return;
  const std::vector<std::u16string> lines = DisplayLines();
  const int firstTop = LayoutTop(FLayout, rect.top(), rect.top() + rect.height(), FTextRect.height());
  if (FDrawShadow && isEnabled()) {
    DrawShadowedLines(canvas, lines, firstTop);
    return;
  }
  canvas.setFont(font());
  int top = firstTop;
  for (const std::u16string& line : lines) {
    if (!line.empty()) {
      const int x = AlignLeft(FAlignment, rect.left(), width(), TextWidth(line));
      if (isEnabled()) {
        canvas.setPen(palette().color(QPalette::WindowText));
        DrawCaption(canvas, x, top, line, QColor());
      } else {
        // Embossed: a highlight copy one pixel right and down, the shadow on top.
        const QString plain = ToQ(GetTextOnly(line));
        const QRect r(QPoint(x, top), rect.bottomRight());
        const int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;
        canvas.setPen(palette().color(QPalette::Light));
        canvas.drawText(r.translated(1, 1), textFlags, plain);
        canvas.setPen(palette().color(QPalette::Dark));
        canvas.drawText(r, textFlags, plain);
      }
    }
    top += FLineHeight + FLineSpace;
  }
}

// Every line gets a shadow: its black copy one pixel right and down, softened
// into a composition of the background, with the line drawn over it. One
// composition takes all lines, so no line erases another.
void TOVLabel::DrawShadowedLines(QPainter& canvas, const std::vector<std::u16string>& lines, int top) {
  QImage comp = LabelImage(*this);
  comp.fill(FTransparent && parentWidget() ? parentWidget()->palette().color(QPalette::Window) : GetColor());
  QImage mask = LabelImage(*this);
  QFont maskFont = font();
  maskFont.setStyleStrategy(QFont::NoAntialias);  // the mask holds only black and magenta
  for (const std::u16string& line : lines) {
    if (!line.empty()) {
      const int x = AlignLeft(FAlignment, 0, width(), TextWidth(line));
      mask.fill(QColor(255, 0, 255));
      {
        QPainter mp(&mask);
        mp.setFont(maskFont);
        DrawCaption(mp, x + 1, top + 1, line, Qt::black);
      }
      BlendShadow(reinterpret_cast<uint32_t*>(comp.bits()), int(comp.bytesPerLine() / 4),
                  reinterpret_cast<const uint32_t*>(mask.constBits()), int(mask.bytesPerLine() / 4), comp.width(),
                  comp.height());
      QPainter cp(&comp);
      cp.setFont(font());
      cp.setPen(palette().color(QPalette::WindowText));
      DrawCaption(cp, x, top, line, QColor());
    }
    top += FLineHeight + FLineSpace;
  }
  canvas.drawImage(0, 0, comp);
}

void TOVLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!FTransparent) p.fillRect(rect(), GetColor());
  QRect r = rect();
  DoDrawText(p, r, Qt::TextExpandTabs);
}

void TOVLabel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The rows depend on the width only when they are wrapped.
  if (FWordWrap && !FAutoSize && event->size().width() != event->oldSize().width()) Remeasure();
}

void TOVLabel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) Remeasure();
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) update();
}

bool TOVLabel::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  FHintData.Text = WideGetShortHint(FHint);
  if (FHintData.Text.empty()) return QWidget::event(event);
  THintInfo info;
  info.HintPos = static_cast<QHelpEvent*>(event)->globalPos() + QPoint(0, 20);
  if (ProcessCMHintShowMsg(info, &FHintData)) ShowHint(info);
  return true;
}

void TOVLabel::leaveEvent(QEvent* event) {
  HideHint();
  QWidget::leaveEvent(event);
}

}  // namespace orvel
