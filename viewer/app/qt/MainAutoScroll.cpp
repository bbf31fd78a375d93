// TMainForm: auto scroll, which moves the open view one row down at every
// tick of ScrollTimer, and its menu with the speed steps.
#include <QAction>
#include <QMenu>
#include <QTimer>

#include "viewer/app/Bookmarks.h"
#include "viewer/app/qt/Main.h"
#include "viewer/hexview/qt/Ovhexviewer.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel {

// View: the auto-scroll submenu between N11 and N12.
void TMainForm::CreateAutoScrollMenu() {
  AutoScroll1 = new QMenu(QStringLiteral("&Auto Scroll"), View1);
  View1->insertMenu(N12, AutoScroll1);
  const auto addItem = [this](const QString& caption, Qt::Key key) {
    QAction* a = AutoScroll1->addAction(caption);
    a->setShortcut(QKeySequence(key));
    return a;
  };
  AutoScroll2 = addItem(QStringLiteral("&Auto Scroll"), Qt::Key_Space);
  AutoScroll2->setCheckable(true);
  IncreaseSpeed1 = addItem(QStringLiteral("Increase &Speed"), Qt::Key_X);
  DecreaseSpeed1 = addItem(QStringLiteral("&Decrease Speed"), Qt::Key_Z);
  connect(AutoScroll2, &QAction::triggered, this, &TMainForm::AutoScroll2Click);
  connect(IncreaseSpeed1, &QAction::triggered, this, &TMainForm::IncreaseSpeed1Click);
  connect(DecreaseSpeed1, &QAction::triggered, this, &TMainForm::DecreaseSpeed1Click);
  connect(ScrollTimer, &QTimer::timeout, this, &TMainForm::ScrollTimerTimer);
}

void TMainForm::AutoScroll2Click() {
  if (sender() != AutoScroll2) AutoScroll2->setChecked(!AutoScroll2->isChecked());
  if (AutoScroll2->isChecked()) ScrollTimer->start();
  else ScrollTimer->stop();
}

void TMainForm::ScrollTimerTimer() {
  if (HexViewer->isVisible()) HexViewer->SetTopIndex(HexViewer->GetTopIndex() + 1);
  else Viewer->SetTopIndex(Viewer->GetTopIndex() + 1);
}

void TMainForm::IncreaseSpeed1Click() { ScrollTimer->setInterval(orvel::FasterInterval(ScrollTimer->interval())); }
void TMainForm::DecreaseSpeed1Click() { ScrollTimer->setInterval(orvel::SlowerInterval(ScrollTimer->interval())); }

}  // namespace orvel
