#pragma once
// TfOpenFiles: the files the other running viewers show, each item holding
// its viewer's process id; the buttons bring a viewer forward, close one or
// all, and cascade them with this program's window last and in front.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/InstanceRequests.h"
#include "viewer/app/OpenWindows.h"

class QPushButton;
class QTreeWidget;

namespace orvel {

class TfOpenFiles : public QDialog {
  Q_OBJECT
 public:
  // parent: this program's main window (the last of a cascade).
  TfOpenFiles(QWidget* parent, const std::vector<orvel::TOpenFileItem>& items);

  void btnBringToTopClick();
  void btnCloseClick();
  void btnCloseAllClick();
  void btnCasecadeClick();
  // The process id of the item at row.
  int64_t ItemPid(int row) const;

  QTreeWidget* lvWindows;
  QPushButton* btnBringToTop;
  QPushButton* btnCasecade;
  QPushButton* btnClose;
  QPushButton* btnCloseAll;
  // How a request reaches another viewer: the registry's socket unless a
  // test puts something else here.
  std::function<void(int64_t pid, const orvel::TInstanceRequest& request)> Send;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace orvel
