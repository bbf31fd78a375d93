#include "viewer/app/qt/OpenFiles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/qt/InstanceClient.h"
#include "platform/qt/InstanceServer.h"
#include "platform/qt/QtWide.h"

namespace orvel {

TfOpenFiles::TfOpenFiles(QWidget* parent, const std::vector<TOpenFileItem>& items)
    : QDialog(parent, Qt::Tool),
      Send([](int64_t pid, const TInstanceRequest& request) { SendInstanceRequest(pid, request); }) {
  setWindowTitle(QStringLiteral("Files"));
  setMinimumSize(345, 150);

  lvWindows = new QTreeWidget(this);
  lvWindows->setColumnCount(1);
  lvWindows->setHeaderLabels({QStringLiteral("Filename")});
  lvWindows->header()->setStretchLastSection(false);
  lvWindows->setColumnWidth(0, 320);
  lvWindows->setRootIsDecorated(false);
  lvWindows->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvWindows->setSelectionMode(QAbstractItemView::SingleSelection);
  lvWindows->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvWindows->installEventFilter(this);
  for (const TOpenFileItem& item : items) {
    auto* row = new QTreeWidgetItem(lvWindows, {ToQ(item.FileName)});
    row->setData(0, Qt::UserRole, qint64(item.Pid));
  }
  connect(lvWindows, &QTreeWidget::itemDoubleClicked, this, [this] { btnBringToTopClick(); });

  btnBringToTop = new QPushButton(QStringLiteral("&Bring to Top"), this);
  btnCasecade = new QPushButton(QStringLiteral("Casca&de"), this);
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnCloseAll = new QPushButton(QStringLiteral("Close &All"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {btnBringToTop, btnCasecade, btnClose, btnCloseAll}) {
    // Enter belongs to the list (Bring to Top), not to a default button.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  connect(btnBringToTop, &QPushButton::clicked, this, &TfOpenFiles::btnBringToTopClick);
  connect(btnCasecade, &QPushButton::clicked, this, &TfOpenFiles::btnCasecadeClick);
  connect(btnClose, &QPushButton::clicked, this, &TfOpenFiles::btnCloseClick);
  connect(btnCloseAll, &QPushButton::clicked, this, &TfOpenFiles::btnCloseAllClick);

  auto* box = new QVBoxLayout(this);
  box->addWidget(lvWindows, 1);
  box->addLayout(buttons);
  resize(minimumSize());
}

int64_t TfOpenFiles::ItemPid(int row) const {
  return lvWindows->topLevelItem(row)->data(0, Qt::UserRole).toLongLong();
}

void TfOpenFiles::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (lvWindows->topLevelItemCount() > 0 && !lvWindows->currentItem())
    lvWindows->setCurrentItem(lvWindows->topLevelItem(0));
}

void TfOpenFiles::btnBringToTopClick() {
  if (QTreeWidgetItem* item = lvWindows->currentItem())
    Send(item->data(0, Qt::UserRole).toLongLong(), {TRequestKind::Raise});
  lvWindows->setFocus();
}

void TfOpenFiles::btnCloseClick() {
  if (QTreeWidgetItem* item = lvWindows->currentItem()) {
    const int index = lvWindows->indexOfTopLevelItem(item);
    Send(item->data(0, Qt::UserRole).toLongLong(), {TRequestKind::Close});
    delete item;
    const int count = lvWindows->topLevelItemCount();
    if (count > 0) lvWindows->setCurrentItem(lvWindows->topLevelItem(std::min(index, count - 1)));
  }
  lvWindows->setFocus();
}

void TfOpenFiles::btnCloseAllClick() {
  for (int row = 0; row < lvWindows->topLevelItemCount(); ++row) Send(ItemPid(row), {TRequestKind::Close});
  lvWindows->clear();
}

void TfOpenFiles::btnCasecadeClick() {
  int x = 10;
  for (int row = 0; row < lvWindows->topLevelItemCount(); ++row, x += 30) {
    Send(ItemPid(row), {TRequestKind::Move, x, x});
    Send(ItemPid(row), {TRequestKind::Raise});
  }
  if (QWidget* own = parentWidget()) {
    MoveWindowTo(own->window(), x, x);
    BringWindowForward(own->window());
  }
  // The keys stay with the dialog, which stays above its window.
  activateWindow();
}

bool TfOpenFiles::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lvWindows && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: btnBringToTopClick(); return true;
      case Qt::Key_Delete: btnCloseClick(); return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace orvel
