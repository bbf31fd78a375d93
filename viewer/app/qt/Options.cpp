// TfOptions: the dialog's frame, its showing, and the loading and saving
// that walk the four pages in order.
#include "viewer/app/qt/Options.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/Errors.h"
#include "platform/Utf.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/SettingKeys.h"
#include "viewer/app/qt/Main.h"
#include "viewer/highlight/SynStyle.h"
#include "viewer/highlight/SynSyntax.h"

namespace orvel {

QGroupBox* NewOptionsGroup(const QString& caption, QWidget* parent) {
  auto* box = new QGroupBox(caption, parent);
  // Only the caption is blue: the palette would also colour the labels in it.
  box->setStyleSheet(QStringLiteral("QGroupBox::title { color: #127AED; }"));
  return box;
}

QSpinBox* NewOptionsSpin(const TSettingKey& key, bool typing, QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(key.Min, key.Max);  // setValue clamps to it
  if (!typing) spin->findChild<QLineEdit*>()->setReadOnly(true);
  return spin;
}

TfOptions::TfOptions(TMainForm& mainForm)
    : QDialog(&mainForm),
      FMainForm(mainForm),
      // The main window's own file, so both always work on one file.
      FIni(std::make_unique<TMemIniFile>(mainForm.GetIniFile().GetFileName())) {
  setWindowTitle(QStringLiteral("Options"));
  PageControl1 = new QTabWidget(this);
  PageControl1->addTab(CreateViewPage(), QStringLiteral("View"));
  PageControl1->addTab(CreateMiscPage(), QStringLiteral("Misc."));
  PageControl1->addTab(CreateColorPage(), QStringLiteral("Color"));
  PageControl1->addTab(CreateProgramPage(), QStringLiteral("Program"));

  bApply = new QPushButton(QStringLiteral("Apply"), this);
  bOK = new QPushButton(QStringLiteral("OK"), this);
  bCancel = new QPushButton(QStringLiteral("Cancel"), this);
  bOK->setDefault(true);
  bApply->setAutoDefault(false);
  bCancel->setAutoDefault(false);
  connect(bApply, &QPushButton::clicked, this, &TfOptions::bApplyClick);
  connect(bOK, &QPushButton::clicked, this, &TfOptions::bOKClick);
  connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(bApply);
  buttons->addWidget(bOK);
  buttons->addWidget(bCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

TfOptions::~TfOptions() { FreeLanguages(); }

void TfOptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TfOptions::FormShow() {
  FStyleChanged.clear();
  LoadSettings();
}

// Missing keys take the dialog's own defaults.
void TfOptions::LoadSettings() {
  LoadViewPage();
  LoadMiscPage();
  LoadColorPage();
  LoadProgramPage();
}

void TfOptions::SaveSettings() {
  SaveViewPage();
  SaveMiscPage();
  SaveColorPage();
  SaveStyleFiles();
  SaveProgramPage();
  if (!FIni->UpdateFile())
    throw EOrvelError(FromUtf8("Cannot write the settings file \"" + FIni->GetFileName() + "\"."));
}

void TfOptions::bApplyClick() {
  SaveSettings();
  FMainForm.ApplySettings(true);
}

void TfOptions::bOKClick() {
  bApplyClick();
  accept();
}

}  // namespace orvel
