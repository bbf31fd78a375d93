#include "viewer/app/qt/EditWith.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/PlatformUI.h"
#include "platform/StringTable.h"
#include "platform/qt/QtWide.h"

namespace orvel {

TfEditWith::TfEditWith(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Edit With"));
  TntLabel1 = new QLabel(QStringLiteral("Display Name:"), this);
  eName = new QLineEdit(this);
  TntLabel2 = new QLabel(QStringLiteral("Editor:"), this);
  eEditor = new QLineEdit(this);
  eEditor->setMinimumWidth(260);
  btnBrowse = new QPushButton(QStringLiteral("Browse"), this);
  btnBrowse->setAutoDefault(false);
  btnOk = new QPushButton(QStringLiteral("OK"), this);
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setAutoDefault(false);
  TntLabel1->setBuddy(eName);
  TntLabel2->setBuddy(eEditor);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(btnOk, QDialogButtonBox::AcceptRole);
  buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);
  // OK checks the fields before it closes; Cancel closes at once.
  connect(btnOk, &QPushButton::clicked, this, &TfEditWith::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnBrowse, &QPushButton::clicked, this, &TfEditWith::btnBrowseClick);

  auto* grid = new QGridLayout(this);
  grid->addWidget(TntLabel1, 0, 0);
  grid->addWidget(eName, 0, 1, 1, 2);
  grid->addWidget(TntLabel2, 1, 0);
  grid->addWidget(eEditor, 1, 1);
  grid->addWidget(btnBrowse, 1, 2);
  grid->addWidget(buttons, 2, 0, 1, 3);
  grid->setSizeConstraint(QLayout::SetFixedSize);

  FileOpenDialog1 = new QFileDialog(this);
  FileOpenDialog1->setFileMode(QFileDialog::ExistingFile);
  // Programs here carry no extension: every file is offered.
  FileOpenDialog1->setNameFilter(QStringLiteral("Programs (*)"));
}

int TfEditWith::Execute(const std::u16string& name, const std::u16string& command) {
  SetEditorName(name);
  SetEditorCommand(command);
  eName->setFocus();
  return exec();
}

void TfEditWith::SetEditorName(const std::u16string& name) { eName->setText(orvel::ToQ(name)); }
std::u16string TfEditWith::GetEditorName() const { return orvel::FromQ(eName->text()); }
void TfEditWith::SetEditorCommand(const std::u16string& command) { eEditor->setText(orvel::ToQ(command)); }
std::u16string TfEditWith::GetEditorCommand() const { return orvel::FromQ(eEditor->text()); }

void TfEditWith::btnBrowseClick() {
  const QFileInfo named(eEditor->text());
  if (!eEditor->text().isEmpty() && named.exists()) {
    if (named.isDir()) {
      FileOpenDialog1->setDirectory(named.absoluteFilePath());
    } else {
      FileOpenDialog1->setDirectory(named.absolutePath());
      FileOpenDialog1->selectFile(named.fileName());
    }
  } else {
    FileOpenDialog1->setDirectory(QStringLiteral("/usr/bin"));
  }
  if (FileOpenDialog1->exec() != QDialog::Accepted || FileOpenDialog1->selectedFiles().isEmpty()) return;
  eEditor->setText(FileOpenDialog1->selectedFiles().first());
}

void TfEditWith::btnOkClick() {
  const int message = eEditor->text().isEmpty() ? 21 : eName->text().isEmpty() ? 20 : 0;
  if (message == 0) {
    accept();
    return;
  }
  // While the dialog is shown it is the active window, which owns the box.
  orvel::PlatformUI().ShowMessage(orvel::LoadStr(message), orvel::FromQ(windowTitle()), orvel::MsgIcon::Information);
}

}  // namespace orvel
