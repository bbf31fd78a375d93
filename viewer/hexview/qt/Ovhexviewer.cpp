#include "viewer/hexview/qt/Ovhexviewer.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "platform/qt/BackBuffer.h"
#include "platform/qt/DroppedFiles.h"
#include "platform/qt/QtColor.h"
#include "platform/qt/QtWide.h"

namespace orvel {
namespace {

// Wheel angle of one notch of an ordinary mouse wheel.
constexpr int kWheelNotch = 120;
// Cells of the hex column before the character column: 16 and one empty.
constexpr int kCharColumnCells = kHexRowBytes + 1;

}  // namespace

TOVHexViewer::TOVHexViewer(QWidget* parent) : QAbstractScrollArea(parent) {
  resize(350, 350);
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  // All drawing goes through the back buffer; the platform never erases.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAttribute(Qt::WA_NoSystemBackground);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  SetBorderStyle(FBorderStyle);
  FColor = FromQColor(palette().color(QPalette::Base));
  FFontColor = FromQColor(palette().color(QPalette::Text));
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &TOVHexViewer::VerticalBarAction);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TOVHexViewer::VerticalBarChanged);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TOVHexViewer::HorizontalBarChanged);
  UpdateMetrics();
  UpdateScrollBar(TScrollBars::sbBoth);
}

TOVHexViewer::~TOVHexViewer() = default;

// ---- files and rows ---------------------------------------------------------

void TOVHexViewer::SetFileName(const std::string& name) {
  if (!FPager.Open(name)) return;
  UpdateMetrics();
  FHScrollPos = 0;
  FHOffset = 0;
  UpdateScrollBar(TScrollBars::sbBoth);
  if (!FPager.HasPageBuffer()) SetPageBufferSize(FPager.GetPageRows());
  // Drawn also when nothing could be read, so no earlier file's rows stay.
  FPager.ReloadPage();
  TakeResize();
  DrawScreen();
  FireTopIndexChanged();
}

void TOVHexViewer::CloseFile() {
  FPager.Close();
  UpdateMetrics();
  UpdateScrollBar(TScrollBars::sbBoth);
  FBitmap.fill(ToQColor(FColor));
  viewport()->update();
  FireTopIndexChanged();
}

void TOVHexViewer::SetTopIndex(int64_t row) {
  if (row == FPager.GetTopIndex() || FPager.GetTopIndex() < 0) return;
  const THexPager::TScroll s = FPager.ScrollTo(row);
  FSettingBars = true;
  verticalScrollBar()->setValue(HexBarPosition(s.New, FPager.GetMaxTopIndex()));
  FSettingBars = false;

  if (TakeResize()) {
    // The file changed size under the view: the whole page was reread.
    DrawScreen();
  } else if (s.Kind == THexPager::TScrollKind::Whole) {
    if (s.Read) DrawScreen();
  } else if (s.Kind == THexPager::TScrollKind::Partial) {
    // Move what stays on the back buffer and draw only the new rows (and,
    // going down, the row above them, which the old bottom cut off).
    const int32_t c = int32_t(s.Rows());
    const int32_t h = FLineHeight + FLineSpace;
    const int32_t rows = FPager.GetPageRows();
    const int32_t clientH = viewport()->height();
    QPainter p;
    if (s.Old < s.New) {
      MoveBitmapRows(FTopMargin + c * h, FTopMargin, clientH - c * h);
      FillRows(FTopMargin + (rows - c - 1) * h, clientH);
      p.begin(&FBitmap);
      DrawLines(p, rows - c - 1, c + 1);
    } else {
      MoveBitmapRows(0, c * h, clientH - c * h);
      FillRows(0, c * h);
      // Rows pushed below the page would show cut off in the strip at the
      // bottom, which a whole redraw leaves empty.
      FillRows(RowY(rows), clientH);
      p.begin(&FBitmap);
      DrawLines(p, 0, c);
    }
    p.end();
    viewport()->update();
  }
  FireTopIndexChanged();
}

void TOVHexViewer::SetPageRow() {
  if (FBitmap.isNull()) return;
  const int32_t rows = std::max(0, (viewport()->height() - FTopMargin) / (FLineHeight + FLineSpace));
  FPager.SetPageRows(rows);
  SetPageBufferSize(rows);
  ReloadPage();
}

void TOVHexViewer::SetPageBufferSize(int32_t rows) { FPager.SetPageBufferSize(rows); }

void TOVHexViewer::ReloadPage() {
  if (!FPager.ReloadPage()) return;
  const bool resized = TakeResize();
  DrawScreen();
  if (resized) FireTopIndexChanged();
}

bool TOVHexViewer::TakeResize() {
  if (!FPager.TakeResized()) return false;
  // A file that grew past 4 GiB while shown needs a wider offset column.
  UpdateMetrics();
  UpdateScrollBar(TScrollBars::sbBoth);
  return true;
}

void TOVHexViewer::FireTopIndexChanged() {
  if (OnTopIndexChanged) OnTopIndexChanged(this);
}

// ---- look -------------------------------------------------------------------

void TOVHexViewer::SetBorderStyle(TBorderStyle style) {
  FBorderStyle = style;
  ApplyBorderStyle(*this, style);
}

void TOVHexViewer::SetColor(TColor background) {
  FColor = background;
  DrawScreen();
}

void TOVHexViewer::SetFontColor(TColor text) {
  FFontColor = text;
  DrawScreen();
}

void TOVHexViewer::UpdateMetrics() {
  const QFontMetrics fm(font());
  FLineHeight = fm.height();
  FAscent = fm.ascent();
  FCharWidth = std::max(1, fm.horizontalAdvance(QStringLiteral("A")));
  FCellWidth = fm.horizontalAdvance(QStringLiteral("AA "));
  FOffsetWidth = fm.horizontalAdvance(QString(FPager.GetOffsetDigits(), u'0') + QStringLiteral("h: "));
}

int32_t TOVHexViewer::RowY(int32_t pageRow) const { return FTopMargin + pageRow * (FLineHeight + FLineSpace); }

int32_t TOVHexViewer::HexColumnX() const { return FLeftMargin - FHOffset + FOffsetWidth; }

int32_t TOVHexViewer::CharColumnX() const { return HexColumnX() + kCharColumnCells * FCellWidth; }

// ---- drawing ----------------------------------------------------------------

void TOVHexViewer::DrawScreen() {
  if (FBitmap.isNull()) return;
  FBitmap.fill(ToQColor(FColor));
  QPainter p(&FBitmap);
  DrawLines(p, 0, FPager.GetPageRows());
  p.end();
  viewport()->update();
}

void TOVHexViewer::DrawLines(QPainter& painter, int32_t first, int32_t count) {
  const int64_t top = FPager.GetTopIndex();
  if (top < 0 || !FPager.HasPageBuffer()) return;
  const int32_t bufferRows = int32_t(FPager.GetPageBufferSize() / kHexRowBytes);
  painter.setFont(font());
  painter.setPen(ToQColor(FFontColor));
  painter.setBackground(ToQColor(FColor));
  painter.setBackgroundMode(Qt::OpaqueMode);
  const int32_t digits = FPager.GetOffsetDigits();
  const int32_t x = FLeftMargin - FHOffset;
  for (int32_t i = std::max(first, 0); i < first + count && i < bufferRows; ++i) {
    if (top + i >= FPager.GetRowCount()) break;
    const uint8_t* bytes = FPager.RowBytes(i);
    const int32_t n = FPager.RowLength(i);
    const int32_t base = RowY(i) + FAscent;
    painter.drawText(x, base, ToQ(HexOffsetText(uint64_t(top + i) * kHexRowBytes, digits)));
    for (int32_t j = 0; j < n; ++j) painter.drawText(HexColumnX() + j * FCellWidth, base, ToQ(HexByteText(bytes[j])));
    painter.drawText(CharColumnX(), base, ToQ(HexCharText(bytes, n)));
    ++FRowsDrawn;
  }
}

void TOVHexViewer::FillRows(int32_t y, int32_t bottom) {
  TBackBuffer(FBitmap, FBitmap.devicePixelRatio()).Fill(0, y, FBitmap.width(), bottom, ToQRgb(FColor));
}

void TOVHexViewer::MoveBitmapRows(int32_t fromY, int32_t toY, int32_t height) {
  TBackBuffer(FBitmap, FBitmap.devicePixelRatio()).MoveRows(fromY, toY, height);
}

void TOVHexViewer::paintEvent(QPaintEvent*) {
  if (FPager.GetTopIndex() < 0 || !FPager.HasPageBuffer()) FBitmap.fill(ToQColor(FColor));
  QPainter p(viewport());
  p.drawImage(0, 0, FBitmap);
}

// ---- size and font ----------------------------------------------------------

void TOVHexViewer::resizeEvent(QResizeEvent*) {
  const qreal dpr = devicePixelRatioF();
  FBitmap = QImage(viewport()->size() * dpr, QImage::Format_RGB32);
  FBitmap.setDevicePixelRatio(dpr);
  FBitmap.fill(ToQColor(FColor));
  UpdateMetrics();
  SetPageRow();
  UpdateScrollBar(TScrollBars::sbBoth);
}

void TOVHexViewer::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    UpdateMetrics();
    SetPageRow();
    UpdateScrollBar(TScrollBars::sbBoth);
  }
}

// ---- scroll bars ------------------------------------------------------------

void TOVHexViewer::UpdateScrollBar(TScrollBars which) {
  const bool horizontal = which != TScrollBars::sbVertical;
  const bool vertical = which != TScrollBars::sbHorizontal;
  FSettingBars = true;
  if (vertical) {
    QScrollBar* bar = verticalScrollBar();
    const bool needed = FPager.GetPageRows() < FPager.GetRowCount();
    const int64_t maxTop = FPager.GetMaxTopIndex();
    bar->setEnabled(needed);
    bar->setRange(0, needed ? HexBarMaximum(maxTop) : 0);
    bar->setPageStep(std::max(1, FPager.GetPageRows()));
    bar->setSingleStep(1);
    bar->setValue(HexBarPosition(std::max<int64_t>(FPager.GetTopIndex(), 0), maxTop));
  }
  int32_t hpos = FHScrollPos;
  if (horizontal) {
    QScrollBar* bar = horizontalScrollBar();
    const int32_t w = FCharWidth;
    const int32_t total = FOffsetWidth + kHexRowBytes * FCellWidth + 20 * w;
    const int32_t clientW = viewport()->width();
    FHScrollActive = clientW < total;
    if (FHScrollActive) {
      const int32_t max = total / w + (total % w == 0 ? 1 : 0);
      const int32_t page = std::max(1, (clientW - FLeftMargin) / w);
      bar->setRange(0, std::max(0, max - page + 1));
      bar->setPageStep(page);
      bar->setSingleStep(1);
      bar->setValue(FHScrollPos);
      hpos = bar->value();
    } else {
      // Everything fits: nothing may stay shifted out of sight.
      bar->setRange(0, 0);
      hpos = 0;
    }
    bar->setEnabled(FHScrollActive);
  }
  FSettingBars = false;
  SetHScrollPos(hpos);
}

void TOVHexViewer::SetHScrollPos(int32_t pos) {
  if (pos == FHScrollPos) return;
  FHScrollPos = pos;
  FHOffset = FCharWidth * pos;
  DrawScreen();
}

void TOVHexViewer::VerticalRequest(TVScroll request) {
  const int64_t top = FPager.GetTopIndex();
  const int32_t page = FPager.GetPageRows();
  if (top < 0 || page >= FPager.GetRowCount()) return;
  int64_t target = top;
  switch (request) {
    case TVScroll::LineUp: target = top - 1; break;
    case TVScroll::LineDown: target = top + 1; break;
    case TVScroll::PageUp: target = top - page; break;
    case TVScroll::PageDown: target = top + page; break;
  }
  target = FPager.ClampTopIndex(target);
  if (target != top) SetTopIndex(target);
}

void TOVHexViewer::VerticalBarAction(int action) {
  QScrollBar* bar = verticalScrollBar();
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: VerticalRequest(TVScroll::LineUp); break;
    case QAbstractSlider::SliderSingleStepAdd: VerticalRequest(TVScroll::LineDown); break;
    case QAbstractSlider::SliderPageStepSub: VerticalRequest(TVScroll::PageUp); break;
    case QAbstractSlider::SliderPageStepAdd: VerticalRequest(TVScroll::PageDown); break;
    case QAbstractSlider::SliderToMinimum: SetTopIndex(0); break;
    case QAbstractSlider::SliderToMaximum: SetTopIndex(FPager.GetMaxTopIndex()); break;
    case QAbstractSlider::SliderMove:
      SetTopIndex(HexRowOfBarPosition(bar->sliderPosition(), FPager.GetMaxTopIndex()));
      break;
    default: return;
  }
  // The bar applies its own idea of the new position after this; make it
  // the row actually reached (one row even where the bar is scaled).
  bar->setSliderPosition(HexBarPosition(std::max<int64_t>(FPager.GetTopIndex(), 0), FPager.GetMaxTopIndex()));
}

void TOVHexViewer::VerticalBarChanged(int value) {
  if (FSettingBars || FPager.GetTopIndex() < 0) return;
  if (value != HexBarPosition(FPager.GetTopIndex(), FPager.GetMaxTopIndex()))
    SetTopIndex(HexRowOfBarPosition(value, FPager.GetMaxTopIndex()));
}

void TOVHexViewer::HorizontalBarChanged(int value) {
  if (FSettingBars || !FHScrollActive) return;
  SetHScrollPos(value);
}

// ---- input ------------------------------------------------------------------

void TOVHexViewer::keyPressEvent(QKeyEvent* e) {
  const bool plain = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) &&
                     QGuiApplication::mouseButtons() == Qt::NoButton;
  const int64_t top = FPager.GetTopIndex();
  const int64_t page = FPager.GetPageRows();
  const int64_t rows = FPager.GetRowCount();
  bool handled = plain;
  if (plain) {
    switch (e->key()) {
      case Qt::Key_PageUp: SetTopIndex(top - page >= 0 ? top - page : 0); break;
      case Qt::Key_Home: SetTopIndex(0); break;
      case Qt::Key_PageDown: SetTopIndex(std::min(rows - page, top + page)); break;
      case Qt::Key_End: SetTopIndex(rows - page + 1); break;
      case Qt::Key_Left:
        if (FHScrollActive) horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
      case Qt::Key_Right:
        if (FHScrollActive) horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
      case Qt::Key_Up: SetTopIndex(top - 1); break;
      case Qt::Key_Down: SetTopIndex(top + 1); break;
      default: handled = false;
    }
  }
  if (OnKeyDown) OnKeyDown(this, e->key(), e->modifiers());
  e->setAccepted(handled || OnKeyDown);
}

void TOVHexViewer::mousePressEvent(QMouseEvent* e) {
  if (isVisible()) setFocus(Qt::MouseFocusReason);
  e->accept();
}

void TOVHexViewer::mouseDoubleClickEvent(QMouseEvent* e) {
  if (OnDblClick) OnDblClick(this);
  e->accept();
}

void TOVHexViewer::wheelEvent(QWheelEvent* e) {
  // Whole notches only, so a touchpad's many small steps add up to the
  // same distance as a mouse wheel's.
  FWheelRest += e->angleDelta().y();
  while (FWheelRest >= kWheelNotch || FWheelRest <= -kWheelNotch) {
    const bool down = FWheelRest < 0;
    FWheelRest += down ? kWheelNotch : -kWheelNotch;
    for (int32_t i = 0; i < FWheelLines; ++i) VerticalRequest(down ? TVScroll::LineDown : TVScroll::LineUp);
  }
  e->accept();
}

void TOVHexViewer::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TOVHexViewer::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TOVHexViewer::dropEvent(QDropEvent* e) {
  const std::vector<std::string> names = DroppedLocalPaths(*e->mimeData());
  e->acceptProposedAction();
  if (OnDropFiles && !names.empty()) OnDropFiles(this, names);
}

}  // namespace orvel
