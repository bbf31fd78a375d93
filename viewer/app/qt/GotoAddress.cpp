#include "viewer/app/qt/GotoAddress.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/PlatformUI.h"
#include "platform/StringTable.h"
#include "platform/qt/QtWide.h"
#include "viewer/app/LineJump.h"

namespace orvel {

TfGotoAddress::TfGotoAddress(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Goto Address"));
  Label2 = new QLabel(this);
  Label1 = new QLabel(QStringLiteral("For HEX address, type 0x????"), this);
  XPEdit1 = new QLineEdit(this);
  bGo = new QPushButton(QStringLiteral("Go"), this);
  bGo->setDefault(true);
  connect(bGo, &QPushButton::clicked, this, &TfGotoAddress::bGoClick);
  auto* box = new QVBoxLayout(this);
  box->addWidget(Label2);
  box->addWidget(Label1);
  box->addWidget(XPEdit1);
  box->addWidget(bGo, 0, Qt::AlignRight);
  box->setSizeConstraint(QLayout::SetFixedSize);
}

void TfGotoAddress::SetMaximum(uint64_t fileSize) {
  FMax = fileSize;
  Label2->setText(orvel::ToQ(orvel::AddressRangeText(fileSize)));
}

int64_t TfGotoAddress::Execute(uint64_t fileSize) {
  SetMaximum(fileSize);
  FAddress = -1;
  XPEdit1->setFocus();
  return exec() == QDialog::Accepted ? FAddress : -1;
}

void TfGotoAddress::bGoClick() {
  const std::u16string text = orvel::FromQ(XPEdit1->text());
  uint64_t address = 0;
  switch (orvel::CheckAddress(text, FMax, address)) {
    case orvel::TAddressCheck::NotANumber:
      // What the application's error display would say of a failed conversion.
      orvel::PlatformUI().ShowMessage(orvel::NotAnIntegerText(text), orvel::FromQ(QApplication::applicationName()),
                                      orvel::MsgIcon::Error);
      return;
    case orvel::TAddressCheck::OutOfRange:
      orvel::PlatformUI().ShowMessage(orvel::LoadStr(19), u"", orvel::MsgIcon::Warning);
      return;
    case orvel::TAddressCheck::Ok:
      FAddress = int64_t(address);
      accept();
      return;
  }
}

}  // namespace orvel
