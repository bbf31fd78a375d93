#pragma once
// The progress of a long task in the window: nothing for its first half
// second, then a window-modal QProgressDialog whose Cancel button (or
// Escape) stops the task. While the dialog shows, events are processed a
// few times a second, so that the window repaints and the bar moves.
#include <QElapsedTimer>
#include <QString>
#include <memory>

#include "platform/Progress.h"

class QProgressDialog;
class QWidget;

namespace orvel {

class TQtProgress : public IProgress {
 public:
  TQtProgress(QWidget* parent, QString label);
  ~TQtProgress() override;
  TQtProgress(const TQtProgress&) = delete;
  TQtProgress& operator=(const TQtProgress&) = delete;

  bool Report(int64_t done, int64_t total) override;

 private:
  QWidget* FParent;
  QString FLabel;
  QElapsedTimer FClock;
  qint64 FLastShown = 0;  // ms since the start at which the dialog was last updated
  std::unique_ptr<QProgressDialog> FDialog;
  bool FCancelled = false;
};

}  // namespace orvel
