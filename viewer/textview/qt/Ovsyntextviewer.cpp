// TOVSynTextViewer: construction, properties and what each setter
// recomputes, the document's change handler and the highlighting switches.
#include "viewer/textview/qt/Ovsyntextviewer.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include "platform/ProgramFolder.h"
#include "platform/qt/QtColor.h"
#include "viewer/bitmapfont/Putbmpfont.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/highlight/Ovsynhighlighter.h"
#include "viewer/textview/HangulJamo.h"
#include "viewer/textview/SynLinesSource.h"

namespace orvel {

TOVSynTextViewer::TOVSynTextViewer(QWidget* parent)
    : QAbstractScrollArea(parent),
      FLines(std::make_unique<TOVSynStringList>()),
      FSource(std::make_unique<TSynLinesSource>(*FLines)),
      FHighlighter(std::make_unique<TOVSynHighlighter>(DataFilePath("syntax"))),
      FMeasurer(font()),
      FLayout(*FSource, FMeasurer) {
  const QPalette pal = QApplication::palette();
  FColor = FBackColor = FLineNumBackColor = FromQColor(pal.color(QPalette::Base));
  FForeColor = FLineNumColor = FromQColor(pal.color(QPalette::Text));

  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  viewport()->setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAttribute(Qt::WA_NoSystemBackground);
  SetBorderStyle(TBorderStyle::bsSingle);
  resize(350, 350);

  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TOVSynTextViewer::OnVScrollValue);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TOVSynTextViewer::OnHScrollValue);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);

  FLines->OnChange = [this](TOVStringList* sender) { LinesChange(sender); };
  LoadBitmapFonts();
  // The row height is known from the start, so rows never collapse onto
  // each other when the first text arrives while wrapping.
  FLayout.SetLineHeight();
  ResizeBuffer();
  UpdateScrollBar(TScrollBars::sbBoth);
}

TOVSynTextViewer::~TOVSynTextViewer() {
  StopScrollTimer();
  FLines->OnChange = nullptr;
  FLayout.ClearWrapedLines();
}

bool TOVSynTextViewer::Updating() const { return FLines->GetUpdating(); }

// Highlights the whole document after its lines changed; the open styles
// are then collected once, so that drawing anywhere in the document costs
// the same. Stopped by the user, the new lines stay plain: no language.
void TOVSynTextViewer::Execute() {
  const std::unique_ptr<IProgress> progress = MakeProgress(TLongPass::Highlight);
  FHighlighter->Execute(FLines.get(), progress.get());
  if (FHighlighter->GetStopped()) {
    FSynLang.clear();
    FHighlighter->SetLang(u"");
    ApplyStyledDrawing();
  }
  FOpenStyles.Invalidate();
  if (FStyledDrawing) FOpenStyles.Build(*FSource);
}

// Highlights the document shown with language name (its files read anew),
// as the user asked, after switching highlighting on when switchedOn.
// Stopped by the user, the viewer is as before: the language, its colours,
// every ID (and so the open styles collected from them) and the switch.
void TOVSynTextViewer::Rehighlight(const std::u16string& name, bool switchedOn) {
  const std::unique_ptr<IProgress> progress = MakeProgress(TLongPass::Highlight);
  FHighlighter->ExecuteLang(FLines.get(), name, progress.get());
  if (!FHighlighter->GetStopped()) {
    FSynLang = name;
    ApplyStyledDrawing();
    FOpenStyles.Invalidate();
    if (FStyledDrawing) FOpenStyles.Build(*FSource);
    return;
  }
  if (switchedOn) FEnableHighlighting = false;
  if (FHighlighter->GetLang().empty()) {  // no language before, or its IDs could not come back
    FSynLang.clear();
    FOpenStyles.Invalidate();
  }
  ApplyStyledDrawing();
}

void TOVSynTextViewer::SetLineHeight() {
  FLayout.SetLineHeight();
  UpdateScrollBar(TScrollBars::sbVertical);
}

namespace {

// The progress of a pass, counted in the viewer's passes under way for as
// long as it lives.
class TCountedProgress : public IProgress {
 public:
  TCountedProgress(std::unique_ptr<IProgress> progress, int32_t& passes)
      : FProgress(std::move(progress)), FPasses(passes) {
    ++FPasses;
  }
  ~TCountedProgress() override { --FPasses; }
  bool Report(int64_t done, int64_t total) override { return FProgress->Report(done, total); }

 private:
  std::unique_ptr<IProgress> FProgress;
  int32_t& FPasses;
};

}  // namespace

std::unique_ptr<IProgress> TOVSynTextViewer::MakeProgress(TLongPass pass) const {
  std::unique_ptr<IProgress> progress = OnLongPass ? OnLongPass(pass) : nullptr;
  if (!progress) return nullptr;
  return std::make_unique<TCountedProgress>(std::move(progress), FLongPasses);
}

void TOVSynTextViewer::MakeWrapedLines(bool redraw, bool keepTopInRange) {
  const std::unique_ptr<IProgress> progress = MakeProgress(TLongPass::Wrap);
  if (!FLayout.MakeWrapedLines(progress.get())) {
    UnwrapRows();
    return;
  }
  FHScrollPos = 0;
  UpdateScrollBar(TScrollBars::sbBoth);
  if (keepTopInRange) KeepTopInRange();
  if (redraw) DrawScreen(true);
}

// A change of the rows or of the page (fewer rows after re-wrapping, a taller
// window) can leave the top row where SetTopIndex would never put it: past
// the end, or below the first row of a document that now fits, showing an
// empty page that the scroll bar cannot leave. It is clamped as SetTopIndex
// clamps.
void TOVSynTextViewer::KeepTopInRange() {
  if (FLayout.TopIndex < 0 || FLayout.RowCount == 0) return;
  const int32_t top = FLayout.ClampTopIndex(FLayout.TopIndex);
  if (top == FLayout.TopIndex) return;
  FLayout.TopIndex = top;
  SetScrollPos(top, TScrollBars::sbVertical);
  if (OnTopIndexChanged) OnTopIndexChanged(this);
}

// Re-lays out after a change of what rows are measured with.
void TOVSynTextViewer::Rewrap() {
  if (GetWordWrap()) {
    MakeWrapedLines(true);
  } else {
    UpdateScrollBar(TScrollBars::sbHorizontal);
    DrawScreen(true);
  }
}

void TOVSynTextViewer::SetWordWrap(bool value) {
  if (value == GetWordWrap()) return;
  FLayout.Options.WordWrap = value;
  if (value) MakeWrapedLines(true);
  else UnwrapRows();
}

// One display row per line, the rows of wrapping given back.
void TOVSynTextViewer::UnwrapRows() {
  FLayout.Options.WordWrap = false;
  FLayout.ClearWrapedLines();
  FLayout.MaxStrWidth = FLayout.GetMaxStrWidth();
  FLayout.UseLinesAsRows();
  UpdateScrollBar(TScrollBars::sbBoth);
  // The row number stays, clamped to the rows there now (a short document
  // is shown from its first row).
  if (FLayout.TopIndex >= 0) FLayout.TopIndex = FLayout.ClampTopIndex(FLayout.TopIndex);
  SetScrollPos(FLayout.TopIndex, TScrollBars::sbVertical);
  DrawScreen(true);
  if (OnTopIndexChanged) OnTopIndexChanged(this);
}

void TOVSynTextViewer::SetUseBitmapFont(bool value) {
  if (value == GetUseBitmapFont()) return;
  FLayout.Options.UseBitmapFont = value;
  if (GetWordWrap()) {
    SetLineHeight();
    MakeWrapedLines(true);
    return;
  }
  FLayout.MaxStrWidth = FLayout.GetMaxStrWidth();
  SetLineHeight();
  UpdateScrollBar(TScrollBars::sbHorizontal);  // the widest line and the scroll unit both changed
  KeepTopInRange();
  DrawScreen(true);
}

void TOVSynTextViewer::SetTabWidth(uint16_t value) {
  if (value == GetTabWidth()) return;
  FLayout.Options.TabWidth = value;
  if (!GetWordWrap()) FLayout.MaxStrWidth = FLayout.GetMaxStrWidth();
  Rewrap();
}

void TOVSynTextViewer::SetShowLineNum(bool value) {
  if (value == GetShowLineNum()) return;
  FLayout.Options.ShowLineNum = value;
  Rewrap();
}

void TOVSynTextViewer::SetLeftMargin(int16_t value) {
  if (value == GetLeftMargin()) return;
  FLayout.Options.LeftMargin = value;
  Rewrap();
}

void TOVSynTextViewer::SetTopMargin(uint16_t value) {
  if (value == GetTopMargin()) return;
  FLayout.Options.TopMargin = value;
  FLayout.UpdatePageRows();
  UpdateScrollBar(TScrollBars::sbVertical);
  KeepTopInRange();
  DrawScreen(true);
}

void TOVSynTextViewer::SetLineSpace(uint16_t value) {
  if (value == GetLineSpace()) return;
  FLayout.Options.LineSpace = value;
  FLayout.UpdatePageRows();
  UpdateScrollBar(TScrollBars::sbVertical);
  KeepTopInRange();
  DrawScreen(true);
}

void TOVSynTextViewer::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  DrawScreen(true);
}

void TOVSynTextViewer::SetBackColor(TColor value) {
  if (value == FBackColor) return;
  FBackColor = value;
  if (!FStyledDrawing) {
    FColor = value;
    DrawScreen(true);
  }
}

void TOVSynTextViewer::SetForeColor(TColor value) {
  if (value == FForeColor) return;
  FForeColor = value;
  if (!FStyledDrawing) DrawScreen(true);
}

void TOVSynTextViewer::SetLineNumColor(TColor value) {
  if (value == FLineNumColor) return;
  FLineNumColor = value;
  DrawScreen(true);
}

void TOVSynTextViewer::SetLineNumBackColor(TColor value) {
  if (value == FLineNumBackColor) return;
  FLineNumBackColor = value;
  DrawScreen(true);
}

void TOVSynTextViewer::SetBorderStyle(TBorderStyle value) {
  FBorderStyle = value;
  ApplyBorderStyle(*this, value);
}

void TOVSynTextViewer::LoadBitmapFonts() { orvel::LoadBitmapFonts(FHanFont, FEngFont, FKSGFont, FSPCFont); }

static void SetFontName(TOVSynTextViewer& viewer, std::string& field, const std::string& name) {
  if (field == name) return;
  field = name;
  viewer.LoadBitmapFonts();
  if (viewer.GetUseBitmapFont()) viewer.DrawScreen(true);
}

void TOVSynTextViewer::SetHanFont(const std::string& name) { SetFontName(*this, FHanFont, name); }
void TOVSynTextViewer::SetEngFont(const std::string& name) { SetFontName(*this, FEngFont, name); }
void TOVSynTextViewer::SetKSGFont(const std::string& name) { SetFontName(*this, FKSGFont, name); }
void TOVSynTextViewer::SetSPCFont(const std::string& name) { SetFontName(*this, FSPCFont, name); }

void TOVSynTextViewer::SetLines(const TOVStringList& source) { FLines->Assign(source); }

// Style colours on when highlighting is on and a language is chosen; the
// background then is the Normal style's.
void TOVSynTextViewer::ApplyStyledDrawing() {
  FStyledDrawing = FEnableHighlighting && !FSynLang.empty();
  FColor = FStyledDrawing ? StyleColors(0).Back : FBackColor;
}

void TOVSynTextViewer::SetSynLang(const std::u16string& name) {
  if (name == FSynLang) return;
  // Lines on their way are highlighted when they arrive (LinesChange).
  if (FEnableHighlighting && !name.empty() && !Updating()) {
    Rehighlight(name, false);
  } else {
    FSynLang = name;
    FHighlighter->SetLang(name);
    ApplyStyledDrawing();
  }
  DrawScreen(true);
}

void TOVSynTextViewer::SetEnableHighlighting(bool value) {
  if (value == FEnableHighlighting) return;
  FEnableHighlighting = value;
  if (value && !FSynLang.empty()) Rehighlight(FSynLang, true);
  else ApplyStyledDrawing();
  DrawScreen(true);
}

void TOVSynTextViewer::RefreshStyle() {
  if (!FEnableHighlighting || FSynLang.empty()) return;
  Rehighlight(FSynLang, false);
  DrawScreen(true);
}

bool TOVSynTextViewer::HoldsConjoiningJamo() const {
  if (FHoldsJamo < 0) FHoldsJamo = hangul::HoldsConjoiningJamo(*FLines) ? 1 : 0;
  return FHoldsJamo == 1;
}

void TOVSynTextViewer::LinesChange(TOVStringList*) {
  FHoldsJamo = -1;
  if (FAppending) return;  // EndAppend does the work
  if (GetWordWrap()) {
    SetLineHeight();
    MakeWrapedLines(false, false);  // the top row is settled below
  } else {
    FLayout.MaxStrWidth = FLayout.GetMaxStrWidth();
    FLayout.SetLineHeight();
    FLayout.UseLinesAsRows();
    UpdateScrollBar(TScrollBars::sbBoth);
  }
  if (FLines->GetTextLoaded()) {
    FLayout.TopIndex = FLayout.RowCount > 0 ? 0 : -1;
    FSel.Clear();
    FDragAnchor = kNoPoint;
    FLayout.HOffset = 0;
    SetScrollPos(FLayout.TopIndex, TScrollBars::sbVertical);
    SetScrollPos(0, TScrollBars::sbHorizontal);
    FHScrollPos = 0;
  } else if (FLayout.RowCount > 0 && FLayout.TopIndex == -1) {
    FLayout.TopIndex = 0;
    SetScrollPos(0, TScrollBars::sbVertical);
  } else if (FLayout.TopIndex >= 0 && FLayout.RowCount > 0) {
    // Lines removed: stay within the rows left (the event follows below).
    FLayout.TopIndex = FLayout.ClampTopIndex(FLayout.TopIndex);
    SetScrollPos(FLayout.TopIndex, TScrollBars::sbVertical);
  }
  FOpenStyles.Invalidate();
  if (FLines->GetCount() > 0) Execute();
  DrawScreen(true);
  if (OnTopIndexChanged) OnTopIndexChanged(this);
}

void TOVSynTextViewer::SetTopIndex(int32_t value) {
  if (value == FLayout.TopIndex) return;
  const int32_t old = FLayout.TopIndex;
  FLayout.TopIndex = FLayout.ClampTopIndex(value);
  if (!Updating()) {
    const int32_t d = std::abs(FLayout.TopIndex - old);
    // Nothing was drawn at row -1, so there is nothing to move.
    if (old >= 0 && d < FLayout.PageRows) ScrollBuffer(old);
    else DrawScreen(true);
  }
  SetScrollPos(FLayout.TopIndex, TScrollBars::sbVertical);
  if (OnTopIndexChanged) OnTopIndexChanged(this);
}

void TOVSynTextViewer::ResizeBuffer() {
  const QSize size = viewport()->size();
  FScale = std::max(1, int(devicePixelRatioF()));
  FBuffer = QImage(std::max(1, size.width()) * FScale, std::max(1, size.height()) * FScale, QImage::Format_RGB32);
  FBuffer.setDevicePixelRatio(FScale);
  FLayout.SetClientSize(size.width(), size.height());
}

void TOVSynTextViewer::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  ResizeBuffer();
  FLayout.UpdatePageRows();
  if (GetWordWrap()) MakeWrapedLines(false);
  else UpdateScrollBar(TScrollBars::sbBoth);
  KeepTopInRange();
  DrawScreen(false);
}

void TOVSynTextViewer::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  FMeasurer.SetFont(font());
  if (GetWordWrap()) MakeWrapedLines(false);
  else FLayout.MaxStrWidth = FLayout.GetMaxStrWidth();
  SetLineHeight();
  KeepTopInRange();
  DrawScreen(true);
}

}  // namespace orvel
