#include "platform/qt/QtProgress.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressDialog>

namespace orvel {
namespace {

constexpr qint64 kShowAfterMs = 500;  // shorter tasks show nothing
constexpr qint64 kUpdateEveryMs = 40;
constexpr int kSteps = 1000;

}  // namespace

TQtProgress::TQtProgress(QWidget* parent, QString label) : FParent(parent), FLabel(std::move(label)) {
  FClock.start();
}

TQtProgress::~TQtProgress() = default;

bool TQtProgress::Report(int64_t done, int64_t total) {
  if (FCancelled) return false;
  const qint64 now = FClock.elapsed();
  if (now < kShowAfterMs || now - FLastShown < kUpdateEveryMs) return true;
  FLastShown = now;
  if (!FDialog) {
    FDialog = std::make_unique<QProgressDialog>(FLabel, QProgressDialog::tr("Cancel"), 0, kSteps, FParent);
    // Titled as the window it belongs to (the export's dialog is too).
    FDialog->setWindowTitle(FParent ? FParent->window()->windowTitle() : QGuiApplication::applicationDisplayName());
    FDialog->setWindowModality(Qt::WindowModal);
    FDialog->setMinimumDuration(0);
    FDialog->setAutoReset(false);
    FDialog->setAutoClose(false);
    FDialog->show();
  }
  FDialog->setValue(total > 0 ? int(done * kSteps / total) : 0);
  QCoreApplication::processEvents();
  FCancelled = FDialog->wasCanceled();
  return !FCancelled;
}

}  // namespace orvel
