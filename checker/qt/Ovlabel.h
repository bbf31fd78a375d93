#pragma once
// TOVLabel: a label of one or more lines of wide text with in-line mark-up
// (<b>, <i>, <u>, <cRRGGBB>, see Markup.h), an optional soft drop shadow,
// extra line spacing, and a wide hint shown through Ovhintwindow.
//
// Text is measured and drawn one character at a time, so measuring and
// drawing always agree; the label is meant for a line or two.
#include <QColor>
#include <QRect>
#include <QWidget>
#include <string>
#include <string_view>

#include "checker/Markup.h"
#include "checker/qt/Ovhintwindow.h"

class QPainter;

namespace orvel {

class TOVLabel : public QWidget {
  Q_OBJECT
 public:
  // DoDrawText with this flag only measures (and returns at once).
  static constexpr int kCalcRect = 1 << 30;  // apart from every Qt::TextFlag

  explicit TOVLabel(QWidget* parent = nullptr);

  const std::u16string& GetCaption() const { return FCaption; }
  void SetCaption(const std::u16string& caption);
  int32_t GetLineSpace() const { return FLineSpace; }
  void SetLineSpace(int32_t lineSpace);
  bool GetDrawShadow() const { return FDrawShadow; }
  void SetDropShadow(bool drawShadow);
  const std::u16string& GetHint() const { return FHint; }
  void SetHint(const std::u16string& hint) { FHint = hint; }

  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment alignment);
  TTextLayout GetLayout() const { return FLayout; }
  void SetLayout(TTextLayout layout);
  // With word wrap on and auto size off, each line of the caption is
  // broken at its spaces to the label's width, so that a label of fixed
  // width shows a long text whole.
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool wordWrap);
  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool autoSize);
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool transparent);
  // The background; an invalid colour takes the parent's.
  QColor GetColor() const;
  void SetColor(const QColor& color);

  // The extent of the caption: 0, 0, widest line, total height.
  QRect GetTextRect() const { return FTextRect; }
  int32_t GetLineHeight() const { return FLineHeight; }

  virtual QRect CalcTextRect();
  virtual std::u16string GetTextOnly(std::u16string_view text) const;
  std::u16string GetActualText() const { return GetTextOnly(FCaption); }
  QSize TextExtent(std::u16string_view line) const;
  int32_t TextWidth(std::u16string_view line) const { return TextExtent(line).width(); }
  int32_t GetTextWidth() const { return TextWidth(FCaption); }
  int32_t CaptionWidth() { return CalcTextRect().width(); }

  // Draws one marked-up line with its top-left at x, y in canvas's font. An
  // invalid color uses the pen's colour and obeys colour tags; a valid one
  // draws everything in it.
  void DrawCaption(QPainter& canvas, int x, int y, std::u16string_view text, const QColor& color) const;

 protected:
  virtual void AdjustBounds();
  virtual void DoDrawText(QPainter& canvas, QRect& rect, int flags);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Remeasure();
  // The lines drawn: the caption's, wrapped when word wrap is on.
  std::vector<std::u16string> DisplayLines() const;
  void DrawShadowedLines(QPainter& canvas, const std::vector<std::u16string>& lines, int top);

  std::u16string FCaption = u"OVLabel";
  QRect FTextRect;
  int32_t FLineHeight = 10;
  int32_t FLineSpace = 0;
  bool FDrawShadow = false;
  std::u16string FHint;
  TOVHintData FHintData;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  TTextLayout FLayout = TTextLayout::tlTop;
  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FTransparent = false;
  QColor FColor;
};

}  // namespace orvel
