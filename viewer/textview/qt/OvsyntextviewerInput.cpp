// TOVSynTextViewer: scroll bars, the mouse (selection by dragging, the
// drag-scroll timer, shift-click, double click), keys, the wheel, the
// clipboard and dropped files.
#include <cstdlib>

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>

#include "platform/PlatformUI.h"
#include "platform/StringTable.h"
#include "platform/qt/DroppedFiles.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/textview/SynLinesSource.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel {
namespace {

// The pointer within this many pixels of an edge scrolls while dragging.
constexpr int kDragScrollMargin = 16;
constexpr int kDragScrollInterval = 50;
constexpr int32_t kCopyAllQuestionLines = 99999;

void SetRange(QScrollBar* bar, const TScrollRange& range) {
  const QSignalBlocker block(bar);
  bar->setEnabled(range.Enabled);
  bar->setRange(0, range.Enabled ? range.Max : 0);
  bar->setPageStep(std::max(1, range.Page));
}

}  // namespace

// ---- Scroll bars ----

void TOVSynTextViewer::UpdateScrollBar(TScrollBars which) {
  if (which != TScrollBars::sbHorizontal) {
    SetRange(verticalScrollBar(), FLayout.VScrollRange());
    const QSignalBlocker block(verticalScrollBar());
    verticalScrollBar()->setValue(FVScrollPos);
    FVScrollPos = verticalScrollBar()->value();
  }
  if (which != TScrollBars::sbVertical) {
    const TScrollRange range = FLayout.HScrollRange();
    SetRange(horizontalScrollBar(), range);
    // Keep the text where the bar says it is; without a bar (everything
    // fits) the text is not scrolled at all.
    const int32_t pos = range.Enabled ? std::min(FHScrollPos, range.Max) : 0;
    if (pos != FHScrollPos) {
      FHScrollPos = pos;
      FLayout.HOffset = FLayout.HScrollUnit() * pos;
    }
    if (!range.Enabled) FLayout.HOffset = 0;
    const QSignalBlocker block(horizontalScrollBar());
    horizontalScrollBar()->setValue(FHScrollPos);
  }
}

void TOVSynTextViewer::SetScrollPos(int32_t position, TScrollBars which) {
  if (which == TScrollBars::sbVertical) {
    const int32_t pos = FLayout.VScrollPosFor(position);
    if (pos < 0) return;
    const QSignalBlocker block(verticalScrollBar());
    verticalScrollBar()->setValue(pos);
    FVScrollPos = verticalScrollBar()->value();
  } else {
    const int32_t pos = FLayout.HScrollPosFor(position);
    if (pos < 0) return;
    const QSignalBlocker block(horizontalScrollBar());
    horizontalScrollBar()->setValue(pos);
    FHScrollPos = horizontalScrollBar()->value();
  }
}

void TOVSynTextViewer::VScrollTo(int32_t position) {
  const int32_t old = FVScrollPos;
  SetScrollPos(position, TScrollBars::sbVertical);
  if (FVScrollPos != old) SetTopIndex(FVScrollPos);
}

void TOVSynTextViewer::HScrollTo(int32_t position) {
  const int32_t old = FHScrollPos;
  SetScrollPos(position, TScrollBars::sbHorizontal);
  if (FHScrollPos != old) {
    FLayout.HOffset = FLayout.HScrollUnit() * FHScrollPos;
    DrawScreen(true);
  }
}

// The bars move themselves (arrows, page clicks, the thumb, which also
// gives exact positions past 32,767 rows); the control follows.
void TOVSynTextViewer::OnVScrollValue(int value) {
  if (value == FVScrollPos) return;
  FVScrollPos = value;
  SetTopIndex(FVScrollPos);
}

void TOVSynTextViewer::OnHScrollValue(int value) {
  if (value == FHScrollPos) return;
  FHScrollPos = value;
  FLayout.HOffset = FLayout.HScrollUnit() * FHScrollPos;
  DrawScreen(true);
}

void TOVSynTextViewer::scrollContentsBy(int, int) {}

// ---- Selection ----

TPoint TOVSynTextViewer::GetCharLocationAt(int32_t x, int32_t y, bool toOrigin) const {
  return orvel::GetCharLocationAt(FLayout, x, y, toOrigin);
}

TPoint TOVSynTextViewer::HitAt(const QPoint& pos) const { return GetCharLocationAt(pos.x(), pos.y(), false); }

void TOVSynTextViewer::SetSelEnd(TPoint p) {
  if (FSel.SetSelEnd(*FSource, p)) DrawScreen(true);
}

void TOVSynTextViewer::SelectRange(TPoint current, TPoint anchor) {
  const auto [start, end] = orvel::SelectRange(FLayout, current, anchor);
  FSel.SelStart = start;
  SetSelEnd(end);
}

void TOVSynTextViewer::SelectAll() {
  if (FLines->GetCount() == 0) return;
  FSel.SelStart = {0, 0};
  SetSelEnd(DocumentEnd(*FSource));
}

void TOVSynTextViewer::Deselect() {
  FDragAnchor = kNoPoint;
  FSel.Clear();
  DrawScreen(true);
}

bool TOVSynTextViewer::IsValidLocation(int32_t line, int32_t column) const {
  return orvel::IsValidLocation(*FSource, line, column);
}

bool TOVSynTextViewer::IsLocationInSelText(int32_t line, int32_t column) const {
  return FSel.IsLocationInSelText(line, column);
}

std::u16string TOVSynTextViewer::GetSelText() const { return orvel::GetSelText(*FSource, FSel); }

namespace {

constexpr std::u16string_view kClipboardLineBreak = u"\n";

void PutOnClipboard(const std::u16string& text, QClipboard::Mode mode) {
  if (QClipboard* clipboard = QApplication::clipboard())
    clipboard->setText(QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size())), mode);
}

}  // namespace

void TOVSynTextViewer::CopyToClipboard() {
  if (!IsSelection()) return;
  const std::u16string text = orvel::GetSelText(*FSource, FSel, kClipboardLineBreak);
  if (!text.empty()) PutOnClipboard(text, QClipboard::Clipboard);
}

void TOVSynTextViewer::SetPrimarySelection() {
  QClipboard* clipboard = QApplication::clipboard();
  if (!clipboard || !clipboard->supportsSelection() || !IsSelection()) return;
  // A selection of more lines than Copy All copies without asking is not
  // built on every release of the mouse.
  if (std::abs(FSel.SelEnd.Y - FSel.SelStart.Y) >= kCopyAllQuestionLines) return;
  const std::u16string text = orvel::GetSelText(*FSource, FSel, kClipboardLineBreak);
  if (!text.empty()) PutOnClipboard(text, QClipboard::Selection);
}

void TOVSynTextViewer::CopyAll() {
  if (FLines->GetCount() == 0) return;
  const TSelection kept = FSel;
  if (FLines->GetCount() <= kCopyAllQuestionLines ||
      PlatformUI().AskYesNo(LoadStr(1503), LoadStr(1505), MsgIcon::Warning)) {
    FSel.SelStart = {0, 0};
    FSel.SelEnd = DocumentEnd(*FSource);
    CopyToClipboard();
  }
  FSel = kept;
}

// ---- Mouse ----

void TOVSynTextViewer::mousePressEvent(QMouseEvent* event) {
  if (isVisible()) setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::LeftButton) FClickPending = true;
  if (event->button() == Qt::LeftButton && FLines->GetCount() > 0) {
    FSelecting = true;
    Deselect();
    const TPoint hit = HitAt(event->position().toPoint());
    if (!(event->modifiers() & Qt::ShiftModifier)) FShiftAnchor = hit;
    FDragAnchor = hit;
  }
  if (OnMouseDown) OnMouseDown(this, event);
}

// The second press of a double click: the selection goes, and so does the
// anchor, so the drag that may follow selects nothing.
void TOVSynTextViewer::mouseDoubleClickEvent(QMouseEvent* event) {
  if (isVisible()) setFocus(Qt::MouseFocusReason);
  FClickPending = false;
  FDragAnchor = kNoPoint;
  FSel.Clear();
  if (OnDblClick) OnDblClick(this);
  if (event->button() == Qt::LeftButton && FLines->GetCount() > 0) {
    FSelecting = true;
    Deselect();
  }
  if (OnMouseDown) OnMouseDown(this, event);
}

void TOVSynTextViewer::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) && FLines->GetCount() > 0 && FSelecting) {
    const QPoint pos = event->position().toPoint();
    TDragScroll dir = TDragScroll::None;
    if (pos.y() > FLayout.ClientHeight() - kDragScrollMargin) dir = TDragScroll::Down;
    else if (pos.y() < kDragScrollMargin) dir = TDragScroll::Up;
    if (pos.x() > FLayout.ClientWidth() - kDragScrollMargin) dir = TDragScroll::Right;
    else if (pos.x() < kDragScrollMargin) dir = TDragScroll::Left;

    if (dir == TDragScroll::None) {
      StopScrollTimer();
    } else if (!FScrollTimer) {
      FScrollDirection = dir;
      FScrollTimer = new QTimer(this);
      FScrollTimer->setInterval(kDragScrollInterval);
      connect(FScrollTimer, &QTimer::timeout, this, &TOVSynTextViewer::OnScrollTimer);
      FScrollTimer->start();
    }
    SelectRange(HitAt(pos), FDragAnchor);
  }
  if (OnMouseMove) OnMouseMove(this, event);
}

void TOVSynTextViewer::OnScrollTimer() {
  switch (FScrollDirection) {
    case TDragScroll::Up: VScrollTo(FVScrollPos - 1); break;
    case TDragScroll::Down: VScrollTo(FVScrollPos + 1); break;
    case TDragScroll::Left: HScrollTo(FHScrollPos - 1); break;
    case TDragScroll::Right: HScrollTo(FHScrollPos + 1); break;
    case TDragScroll::None: break;
  }
}

void TOVSynTextViewer::StopScrollTimer() {
  delete FScrollTimer;
  FScrollTimer = nullptr;
  FScrollDirection = TDragScroll::None;
}

void TOVSynTextViewer::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // A click is a press and a release inside the control.
    if (FClickPending && viewport()->rect().contains(event->position().toPoint())) {
      if ((event->modifiers() & Qt::ShiftModifier) && FLines->GetCount() > 0)
        SelectRange(HitAt(event->position().toPoint()), FShiftAnchor);
      if (OnClick) OnClick(this);
    }
    FClickPending = false;
    const bool selecting = FSelecting;
    FSelecting = false;
    if (!IsValidLocation(FSel.SelStart.Y, FSel.SelStart.X) || !IsValidLocation(FSel.SelEnd.Y, FSel.SelEnd.X))
      FSel.Clear();
    if (selecting) SetPrimarySelection();
  }
  StopScrollTimer();
  if (OnMouseUp) OnMouseUp(this, event);
}

// ---- Keys and wheel ----

void TOVSynTextViewer::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::NoModifier && QApplication::mouseButtons() == Qt::NoButton && FLines->GetCount() > 0) {
    const int32_t top = FLayout.TopIndex, page = FLayout.PageRows, rows = FLayout.RowCount;
    switch (event->key()) {
      case Qt::Key_PageUp: SetTopIndex(top - page >= 0 ? top - page + 1 : 0); break;
      case Qt::Key_PageDown: SetTopIndex(rows - page + 1 >= top + page ? top + page - 1 : rows - page + 1); break;
      case Qt::Key_Home: SetTopIndex(0); break;
      case Qt::Key_End: SetTopIndex(rows - page + 1); break;
      case Qt::Key_Up: SetTopIndex(top - 1); break;
      case Qt::Key_Down: SetTopIndex(top + 1); break;
      case Qt::Key_Left:
        if (!GetWordWrap()) HScrollTo(FHScrollPos - 1);
        break;
      case Qt::Key_Right:
        if (!GetWordWrap()) HScrollTo(FHScrollPos + 1);
        break;
      default: break;
    }
  }
  if (OnKeyDown) OnKeyDown(this, event);
  if (OnKeyPress && !event->text().isEmpty()) OnKeyPress(this, event);
}

void TOVSynTextViewer::keyReleaseEvent(QKeyEvent* event) {
  if (OnKeyUp) OnKeyUp(this, event);
}

// Every notch (120 units; smooth wheels add up smaller steps) scrolls
// WheelScrollLines rows, each exactly as the scroll bar's arrow.
void TOVSynTextViewer::wheelEvent(QWheelEvent* event) {
  FWheelRest += event->angleDelta().y();
  while (std::abs(FWheelRest) >= 120) {
    const int step = FWheelRest < 0 ? 1 : -1;
    FWheelRest += step * 120;
    for (int i = 0; i < FWheelScrollLines; ++i) VScrollTo(FVScrollPos + step);
  }
  event->accept();
}

void TOVSynTextViewer::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  if (OnEnter) OnEnter(this);
}

void TOVSynTextViewer::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  if (OnExit) OnExit(this);
}

// ---- Dropped files ----

void TOVSynTextViewer::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TOVSynTextViewer::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TOVSynTextViewer::dropEvent(QDropEvent* event) {
  const std::vector<std::string> paths = DroppedLocalPaths(*event->mimeData());
  event->acceptProposedAction();
  if (OnDropFiles && !paths.empty()) OnDropFiles(this, paths);
}

}  // namespace orvel
