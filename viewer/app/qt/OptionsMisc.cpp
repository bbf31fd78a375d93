// TfOptions, the Misc. page: what the Escape key does, the wheel's lines,
// the auto-scroll speed and the update check at start.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "viewer/app/IniFile.h"
#include "viewer/app/SettingKeys.h"
#include "viewer/app/qt/Options.h"

namespace orvel {

namespace {

// A group box holding one control and the text after it.
QGroupBox* NewBoxWith(const char* caption, QWidget* control, const char* after, QWidget* page) {
  auto* box = NewOptionsGroup(QString::fromLatin1(caption), page);
  control->setParent(box);
  auto* row = new QHBoxLayout(box);
  row->addWidget(control);
  if (after) row->addWidget(new QLabel(QString::fromLatin1(after), box));
  row->addStretch(1);
  return box;
}

}  // namespace

QWidget* TfOptions::CreateMiscPage() {
  auto* page = new QWidget;
  ESCKey = new QComboBox(page);
  ESCKey->addItems({QStringLiteral("Deselect"), QStringLiteral("Minimize"), QStringLiteral("Exit Program")});
  Wheel = NewOptionsSpin(settings::Wheel, false, page);
  AutoScroll = NewOptionsSpin(settings::AutoScroll, true, page);
  chkCheckUpdate = new QCheckBox(QStringLiteral("Check update when program starts"), page);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(NewBoxWith("ESC Key Function", ESCKey, nullptr, page));
  layout->addWidget(NewBoxWith("Wheel Scrolling", Wheel, "lines at a time", page));
  layout->addWidget(NewBoxWith("Default Auto Scroll Speed", AutoScroll, "1000 = 1 second", page));
  layout->addWidget(chkCheckUpdate);
  layout->addStretch(1);
  return page;
}

void TfOptions::LoadMiscPage() {
  const TMemIniFile& ini = *FIni;
  // A number beyond the three actions selects none, and saving then writes -1.
  ESCKey->setCurrentIndex(ReadSettingInt(ini, settings::EscAction, true));
  Wheel->setValue(ReadSettingInt(ini, settings::Wheel, true));
  AutoScroll->setValue(ReadSettingInt(ini, settings::AutoScroll, true));
  chkCheckUpdate->setChecked(ReadSettingBool(ini, settings::CheckUpdate, true));
}

void TfOptions::SaveMiscPage() {
  TMemIniFile& ini = *FIni;
  WriteSettingInt(ini, settings::EscAction, ESCKey->currentIndex());
  WriteSettingInt(ini, settings::Wheel, Wheel->value());
  WriteSettingInt(ini, settings::AutoScroll, AutoScroll->value());
  WriteSettingBool(ini, settings::CheckUpdate, chkCheckUpdate->isChecked());
}

}  // namespace orvel
