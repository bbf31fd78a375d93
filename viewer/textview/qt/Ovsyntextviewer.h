#pragma once
// TOVSynTextViewer: the read-only text control of the main window. It owns
// the document (Lines) and a highlighter, shows the lines one per display
// row or wrapped, draws with its QFont or with the bitmap fonts into a back
// buffer, and scrolls, selects and copies. Layout, hit testing and selection
// are core code (TextLayout, Selection, StyleReplay); this class holds the
// properties, draws, and turns Qt's events into those operations.
#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/QtTextMeasurer.h"
#include "platform/qt/ViewerFrame.h"
#include "viewer/highlight/SynStyle.h"
#include "viewer/textview/Selection.h"
#include "viewer/textview/StyleReplay.h"
#include "viewer/textview/TextLayout.h"

class QPainter;
class QTimer;

namespace orvel {

class TOVStringList;
class TOVSynStringList;
class TOVSynHighlighter;
class TSynLinesSource;

class TOVSynTextViewer : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // Directions of the scroll timer while a drag passes an edge.
  enum class TDragScroll { None, Up, Down, Left, Right };

  explicit TOVSynTextViewer(QWidget* parent = nullptr);
  ~TOVSynTextViewer() override;

  // Published properties.
  bool GetWordWrap() const { return FLayout.Options.WordWrap; }
  void SetWordWrap(bool value);
  bool GetUseBitmapFont() const { return FLayout.Options.UseBitmapFont; }
  void SetUseBitmapFont(bool value);
  bool GetEnableHighlighting() const { return FEnableHighlighting; }
  void SetEnableHighlighting(bool value);
  uint16_t GetTabWidth() const { return FLayout.Options.TabWidth; }
  void SetTabWidth(uint16_t value);
  bool GetShowLineNum() const { return FLayout.Options.ShowLineNum; }
  void SetShowLineNum(bool value);
  uint16_t GetWheelScrollLines() const { return FWheelScrollLines; }
  void SetWheelScrollLines(uint16_t value) { FWheelScrollLines = value; }
  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  TColor GetColor() const { return FColor; }
  void SetColor(TColor value);

  // Public state.
  TOVSynStringList& GetLines() { return *FLines; }
  const TOVSynStringList& GetLines() const { return *FLines; }
  void SetLines(const TOVStringList& source);
  const std::u16string& GetSynLang() const { return FSynLang; }
  void SetSynLang(const std::u16string& name);
  int32_t GetTopIndex() const { return FLayout.TopIndex; }
  void SetTopIndex(int32_t value);
  int32_t GetRowCount() const { return FLayout.RowCount; }
  int32_t GetPageRows() const { return FLayout.PageRows; }
  int32_t GetLineHeight() const { return FLayout.LineHeight; }
  int16_t GetLeftMargin() const { return FLayout.Options.LeftMargin; }
  void SetLeftMargin(int16_t value);
  uint16_t GetTopMargin() const { return FLayout.Options.TopMargin; }
  void SetTopMargin(uint16_t value);
  uint16_t GetLineSpace() const { return FLayout.Options.LineSpace; }
  void SetLineSpace(uint16_t value);
  TColor GetBackColor() const { return FBackColor; }
  void SetBackColor(TColor value);
  TColor GetForeColor() const { return FForeColor; }
  void SetForeColor(TColor value);
  TColor GetLineNumColor() const { return FLineNumColor; }
  void SetLineNumColor(TColor value);
  TColor GetLineNumBackColor() const { return FLineNumBackColor; }
  void SetLineNumBackColor(TColor value);
  std::string GetHanFont() const { return FHanFont; }
  void SetHanFont(const std::string& name);
  std::string GetEngFont() const { return FEngFont; }
  void SetEngFont(const std::string& name);
  std::string GetKSGFont() const { return FKSGFont; }
  void SetKSGFont(const std::string& name);
  std::string GetSPCFont() const { return FSPCFont; }
  void SetSPCFont(const std::string& name);
  int32_t GetMaxStrWidth() const { return FLayout.MaxStrWidth; }
  int32_t GetHOffset() const { return FLayout.HOffset; }
  bool GetStyledDrawing() const { return FStyledDrawing; }
  TOVSynHighlighter& GetHighlighter() { return *FHighlighter; }

  // Layout.
  int32_t GetGutterWidth() const { return FLayout.GetGutterWidth(); }
  TPoint OriginToWraped(TPoint p) const { return FLayout.OriginToWraped(p); }
  TPoint WrapedToOrigin(TPoint p) const { return FLayout.WrapedToOrigin(p); }
  const std::vector<TOVWrapedLine>& GetWrapedLines() const { return FLayout.WrapedLines(); }
  void RefreshStyle();
  void LoadBitmapFonts();

  // Selection and clipboard.
  TPoint GetSelStart() const { return FSel.SelStart; }
  TPoint GetSelEnd() const { return FSel.SelEnd; }
  void SetSelStart(TPoint p) { FSel.SelStart = p; }
  void SetSelEnd(TPoint p);
  TPoint GetCharLocationAt(int32_t x, int32_t y, bool toOrigin) const;
  void SelectRange(TPoint current, TPoint anchor);
  void SelectAll();
  void Deselect();
  bool IsSelection() const { return FSel.IsSelection(); }
  bool IsValidLocation(int32_t line, int32_t column) const;
  bool IsLocationInSelText(int32_t line, int32_t column) const;
  std::u16string GetSelText() const;
  // Copies the selection with LF line ends, the convention of the
  // desktop's clipboard here.
  void CopyToClipboard();
  void CopyAll();

  // Lines added at the end of the document, or its last line replaced (a
  // followed file; OvsyntextviewerAppend.cpp). Between BeginAppend and
  // EndAppend the document's change notification is not acted on; EndAppend
  // lays out and highlights again only from line firstChanged on, keeps the
  // selection and the top row, and keeps the last row in view when it was.
  void BeginAppend();
  void EndAppend(int32_t firstChanged);
  // Whether the last row is on the page (or there are no rows).
  bool IsAtEnd() const;

  // Drawing.
  void DrawScreen(bool invalidate);
  int16_t GetLastStyle(int32_t row);
  // The image that Paint copies to the window (device pixels).
  const QImage& BackBuffer() const { return FBuffer; }
  int32_t PixelScale() const { return FScale; }

  // Scroll bars: ranges and positions from the layout. SetScrollPos sets
  // the vertical bar for sbVertical, else the horizontal one.
  void UpdateScrollBar(TScrollBars which);
  void SetScrollPos(int32_t position, TScrollBars which);

  // Marks: spans of lines painted in the mark colours behind their text
  // (the matches of the main window's search); the selection is drawn over
  // them. OnGetLineMarks gives the spans of one line, in order and not
  // overlapping; while it is empty nothing is asked and nothing is marked.
  // Whoever changes what it gives redraws (DrawScreen).
  std::function<void(TOVSynTextViewer*, int32_t line, std::vector<TTextSpan>& spans)> OnGetLineMarks;
  static constexpr TColor kMarkBackColor = 0x4FD5FF;  // amber, #FFD54F
  static constexpr TColor kMarkTextColor = 0x000000;
  // Whether the document holds conjoining Hangul jamo; scanned once per
  // change of the document, when first asked.
  bool HoldsConjoiningJamo() const;

  // Events, called with the control first.
  std::function<void(TOVSynTextViewer*)> OnTopIndexChanged;
  std::function<void(TOVSynTextViewer*, const std::vector<std::string>&)> OnDropFiles;
  std::function<void(TOVSynTextViewer*, QPainter& canvas, int32_t index, int32_t y, int32_t lineNumWidth)> OnDrawLine;
  std::function<void(TOVSynTextViewer*)> OnClick, OnDblClick, OnEnter, OnExit;
  std::function<void(TOVSynTextViewer*, QKeyEvent*)> OnKeyDown, OnKeyPress, OnKeyUp;
  std::function<void(TOVSynTextViewer*, QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;

  // The long passes over the whole document report through the progress
  // this makes, when it is set, and may be stopped there (never half
  // wrapped or half coloured): a stopped re-wrap turns word wrap off; a
  // stopped highlighting run of new lines leaves them plain with no
  // language chosen, and one the user asked for on the document shown
  // (SetSynLang, SetEnableHighlighting, RefreshStyle) leaves the language,
  // colours and switch as they were.
  enum class TLongPass { Wrap, Highlight };
  std::function<std::unique_ptr<IProgress>(TLongPass)> OnLongPass;
  // Whether such a pass is under way with a progress, which may let the
  // event loop run: the lines must not change meanwhile.
  bool GetInLongPass() const { return FLongPasses > 0; }

 protected:
  virtual void LinesChange(TOVStringList* sender);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // Ovsyntextviewer.cpp: properties and layout.
  void MakeWrapedLines(bool redraw, bool keepTopInRange = true);
  void UnwrapRows();
  std::unique_ptr<IProgress> MakeProgress(TLongPass pass) const;
  void KeepTopInRange();
  void SetLineHeight();
  void Rewrap();
  void ApplyStyledDrawing();
  bool Updating() const;
  void Execute();
  void Rehighlight(const std::u16string& name, bool switchedOn);
  void ResizeBuffer();

  // OvsyntextviewerDraw.cpp: the back buffer.
  void DrawLines(int32_t first, int32_t count);
  void ScrollBuffer(int32_t oldTop);
  void FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, TColor color);
  void Present();
  TOVSynStyleColors StyleColors(int16_t id) const;

  // OvsyntextviewerInput.cpp: scroll bars, timer, keys.
  void VScrollTo(int32_t position);
  void HScrollTo(int32_t position);
  void OnVScrollValue(int value);
  void OnHScrollValue(int value);
  void OnScrollTimer();
  void StopScrollTimer();
  // A mouse selection also becomes the X11 primary selection, which a
  // middle click pastes elsewhere.
  void SetPrimarySelection();
  TPoint HitAt(const QPoint& pos) const;

  std::unique_ptr<TOVSynStringList> FLines;
  std::unique_ptr<TSynLinesSource> FSource;
  std::unique_ptr<TOVSynHighlighter> FHighlighter;
  QtTextMeasurer FMeasurer;
  TOVTextLayout FLayout;
  TStyleCheckpoints FOpenStyles;
  TSelection FSel;

  QImage FBuffer;
  int32_t FScale = 1;

  bool FEnableHighlighting = true;
  bool FStyledDrawing = false;
  std::u16string FSynLang;
  uint16_t FWheelScrollLines = 3;
  int FWheelRest = 0;  // wheel delta not yet worth a notch
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  TColor FColor, FBackColor, FForeColor, FLineNumColor, FLineNumBackColor;
  std::string FHanFont = "default.han", FEngFont = "default.eng";
  std::string FKSGFont = "default.ksg", FSPCFont = "default.ksg";
  mutable int8_t FHoldsJamo = -1;  // -1: not known since the last change
  mutable int32_t FLongPasses = 0;  // passes with a progress under way

  TPoint FDragAnchor = kNoPoint;
  TPoint FShiftAnchor{0, 0};
  bool FSelecting = false;
  bool FClickPending = false;
  QTimer* FScrollTimer = nullptr;
  TDragScroll FScrollDirection = TDragScroll::None;
  bool FAppending = false;
  bool FAppendAtEnd = false;
  int32_t FVScrollPos = 0;
  int32_t FHScrollPos = 0;
};

}  // namespace orvel
