#include "checker/qt/Ovhintwindow.h"

#include <QPainter>
#include <QToolTip>

#include "checker/qt/QtText.h"
#include "platform/CodePage.h"

namespace orvel {
namespace {

constexpr int kHintHidePauseMs = 2500;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// Restores a flag when the scope ends, also when an exception passes.
class FlagScope {
 public:
  FlagScope(bool& flag, bool value) : FFlag(flag), FOld(flag) { flag = value; }
  ~FlagScope() { FFlag = FOld; }

 private:
  bool& FFlag;
  bool FOld;
};

QPointer<TOVCustomHintWindow>& SharedWindow() {
  static QPointer<TOVCustomHintWindow> window;
  return window;
}

}  // namespace

TOVCustomHintWindow::TOVCustomHintWindow(QWidget* parent) : QWidget(parent, Qt::ToolTip) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setForegroundRole(QPalette::ToolTipText);
  setBackgroundRole(QPalette::ToolTipBase);
  setAutoFillBackground(true);
  FHideTimer = new QTimer(this);
  FHideTimer->setSingleShot(true);
  connect(FHideTimer, &QTimer::timeout, this, &QWidget::hide);
}

void TOVCustomHintWindow::HideAfter(int ms) { FHideTimer->start(ms); }

void TOVCustomHintWindow::SetCaption(const std::u16string& caption) {
  FWideCaption = caption;
  update();
}

QRect TOVCustomHintWindow::CalcWideHintRect(int maxWidth, const std::u16string& text) const {
  const QRect r = fontMetrics().boundingRect(QRect(0, 0, maxWidth, 0), kTextFlags, ToQ(text));
  return QRect(0, 0, r.width() + 6, r.height() + 2);
}

QRect TOVCustomHintWindow::CalcHintRect(int maxWidth, const std::string&, const TOVHintData* data) {
  return CalcWideHintRect(maxWidth, data ? data->Text : std::u16string());
}

void TOVCustomHintWindow::PlaceAndShow(const QRect& rect) {
  setGeometry(rect);
  show();
  raise();
}

void TOVCustomHintWindow::ActivateHint(const QRect& rect, const std::string&) {
  FlagScope activating(FActivating, true);
  PlaceAndShow(rect);
}

void TOVCustomHintWindow::ActivateHintData(const QRect& rect, const std::string&, const TOVHintData* data) {
  {
    FlagScope blocked(FBlockPaint, true);
    FlagScope activating(FActivating, true);
    PlaceAndShow(rect);
    FWideCaption = data ? data->Text : std::u16string();
  }
  FBlockPaint = false;
  update();
}

void TOVCustomHintWindow::paintEvent(QPaintEvent*) {
  if (FBlockPaint) return;
  QPainter p(this);
  p.setPen(palette().color(QPalette::ToolTipText).darker(150));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setPen(palette().color(QPalette::ToolTipText));
  p.drawText(rect().adjusted(2, 2, 0, 0), kTextFlags, ToQ(FWideCaption));
}

void TOVCustomHintWindow::mousePressEvent(QMouseEvent*) { hide(); }

void TOVHintWindow::ActivateHint(const QRect& rect, const std::u16string& hint) {
  FlagScope activating(FActivating, true);
  FWideCaption = hint;
  TOVCustomHintWindow::ActivateHint(rect, WideToAnsi(hint));
}

void TOVHintWindow::ActivateHintData(const QRect& rect, const std::u16string& hint, const TOVHintData* data) {
  {
    FlagScope blocked(FBlockPaint, true);
    FWideCaption = hint;
    TOVCustomHintWindow::ActivateHintData(rect, WideToAnsi(hint), data);
  }
  FBlockPaint = false;
  update();
}

QRect TOVHintWindow::CalcHintRect(int maxWidth, const std::u16string& hint, const TOVHintData*) {
  return CalcWideHintRect(maxWidth, hint);
}

bool ProcessCMHintShowMsg(THintInfo& info, TOVHintData* data) {
  if (info.HintWindowClass == THintWindowClass::Other) return false;
  info.HintWindowClass = THintWindowClass::OVCustom;
  info.HintData = data;
  info.HintStr = WideToAnsi(data ? data->Text : std::u16string());
  return true;
}

void ShowHint(const THintInfo& info) {
  if (info.HintWindowClass != THintWindowClass::OVCustom) {
    QToolTip::showText(info.HintPos, ToQ(AnsiToWide(info.HintStr)));
    return;
  }
  QPointer<TOVCustomHintWindow>& window = SharedWindow();
  if (!window) window = new TOVCustomHintWindow();
  const QRect size = window->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
  window->ActivateHintData(QRect(info.HintPos, size.size()), info.HintStr, info.HintData);
  window->HideAfter(kHintHidePauseMs);
}

void HideHint() {
  if (SharedWindow()) SharedWindow()->hide();
}

TOVCustomHintWindow* ShownHintWindow() {
  TOVCustomHintWindow* w = SharedWindow();
  return w && w->isVisible() ? w : nullptr;
}

}  // namespace orvel
