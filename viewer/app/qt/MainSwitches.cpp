// TMainForm: the two window switches of the View menu. Neither is saved:
// every run starts opaque and in the normal stacking order.
#include <QAction>
#include <QByteArray>

#include "viewer/app/qt/Main.h"

namespace orvel {

namespace {

// Transparent Window: the whole window at 220 of 255. It shows only where
// a compositing desktop blends windows; elsewhere the window stays opaque.
constexpr qreal kTransparentOpacity = 220.0 / 255.0;

}  // namespace

void TMainForm::WindowOpacity1Click() { setWindowOpacity(windowOpacity() < 1.0 ? 1.0 : kTransparentOpacity); }

void TMainForm::miAlwaysOnTopClick() {
  const bool onTop = !(windowFlags() & Qt::WindowStaysOnTopHint);
  // Changing the window's flags hides it; it comes back where it was, the
  // same size (or maximised again).
  const QByteArray placement = saveGeometry();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  restoreGeometry(placement);
  show();
  miAlwaysOnTop->setChecked(onTop);
}

}  // namespace orvel
