#include "viewer/app/qt/Goto.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/PlatformUI.h"
#include "platform/StringTable.h"
#include "platform/qt/QtWide.h"
#include "viewer/app/LineJump.h"

namespace orvel {

TfGoto::TfGoto(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Goto Line"));
  Label1 = new QLabel(this);
  Edit1 = new QLineEdit(this);
  Edit1->installEventFilter(this);
  Button1 = new QPushButton(QStringLiteral("Go"), this);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TfGoto::Button1Click);
  auto* box = new QVBoxLayout(this);
  box->addWidget(Label1);
  box->addWidget(Edit1);
  box->addWidget(Button1, 0, Qt::AlignRight);
  box->setSizeConstraint(QLayout::SetFixedSize);
}

void TfGoto::SetMaximum(int32_t maximum) {
  FMax = maximum;
  Label1->setText(orvel::ToQ(orvel::GotoRangeText(maximum)));
}

int32_t TfGoto::Execute(int32_t maximum) {
  SetMaximum(maximum);
  Edit1->setFocus();
  return exec() == QDialog::Accepted ? GetValue() : -1;
}

int32_t TfGoto::GetValue() const { return orvel::GotoLineValue(orvel::FromQ(Edit1->text())); }

void TfGoto::Button1Click() {
  if (!orvel::GotoLineValid(GetValue(), FMax)) {
    orvel::PlatformUI().ShowMessage(orvel::LoadStr(19), u"", orvel::MsgIcon::Warning);
    return;
  }
  accept();
}

bool TfGoto::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (typed.size() == 1 && !orvel::GotoKeyAccepted(char16_t(typed[0].unicode()))) return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace orvel
