// TfOptions, the View page: margins, line space and tab width; the font
// shown in the Windows-font mode; the four bitmap fonts.
#include <algorithm>

#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/Compare.h"
#include "platform/Utf.h"
#include "platform/qt/QtWide.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/OptionRules.h"
#include "viewer/app/SettingKeys.h"
#include "viewer/app/qt/Options.h"
#include "viewer/bitmapfont/Putbmpfont.h"

namespace orvel {

namespace {

constexpr int kDefaultFontSize = 9;

QLabel* NewCaption(const char* text, QWidget* parent) { return new QLabel(QString::fromLatin1(text), parent); }

// One line of the View box: caption, spin edit, unit.
void AddSpinRow(QGridLayout* grid, int row, const char* caption, QSpinBox* spin, const char* unit) {
  QWidget* box = grid->parentWidget();
  grid->addWidget(NewCaption(caption, box), row, 0);
  grid->addWidget(spin, row, 1);
  grid->addWidget(NewCaption(unit, box), row, 2);
}

// The font dialog offers family and size only: its style list (the second
// of its three lists, with the caption and the field that belong to it)
// and its effects are hidden, and sizes are 4 to 50.
void KeepFamilyAndSize(QFontDialog& dialog) {
  const QList<QListView*> lists = dialog.findChildren<QListView*>();
  if (lists.size() == 3) {
    for (QLabel* label : dialog.findChildren<QLabel*>())
      if (label->buddy() == lists[1]) label->hide();
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
      if (edit->focusProxy() == lists[1]) edit->hide();
      if (edit->focusProxy() == lists[2])
        edit->setValidator(new QIntValidator(settings::WFontSize.Min, settings::WFontSize.Max, edit));
    }
    lists[1]->hide();
  }
  const QList<QGroupBox*> boxes = dialog.findChildren<QGroupBox*>();
  if (boxes.size() == 2) {  // effects, then the sample, which keeps the room the two shared
    boxes[1]->setMinimumHeight(boxes[0]->sizeHint().height());
    boxes[0]->hide();
  }
}

}  // namespace

QWidget* TfOptions::CreateViewPage() {
  auto* page = new QWidget;
  auto* view = NewOptionsGroup(QStringLiteral("View"), page);
  TopMargin = NewOptionsSpin(settings::TopMargin, false, view);
  LeftMargin = NewOptionsSpin(settings::LeftMargin, false, view);
  LineSpace = NewOptionsSpin(settings::LineSpace, false, view);
  TabWidth = NewOptionsSpin(settings::TabWidth, false, view);
  auto* grid = new QGridLayout(view);
  AddSpinRow(grid, 0, "Top Margin :", TopMargin, "px");
  AddSpinRow(grid, 1, "Left Margin :", LeftMargin, "px");
  AddSpinRow(grid, 2, "Line Space :", LineSpace, "px");
  AddSpinRow(grid, 3, "Tab Width :", TabWidth, "spaces");
  grid->setColumnStretch(3, 1);

  auto* font = NewOptionsGroup(QStringLiteral("Windows Font"), page);
  FontName = new QLabel(font);
  FontSize = new QLabel(font);
  bChange = new QPushButton(QStringLiteral("Change"), font);
  bChange->setAutoDefault(false);
  connect(bChange, &QPushButton::clicked, this, &TfOptions::bChangeClick);
  auto* fontGrid = new QGridLayout(font);
  fontGrid->addWidget(FontName, 0, 0, 1, 2);
  fontGrid->addWidget(NewCaption("Font Size:", font), 1, 0);
  fontGrid->addWidget(FontSize, 1, 1);
  fontGrid->addWidget(bChange, 2, 0, 1, 2, Qt::AlignLeft);
  fontGrid->setColumnStretch(1, 1);

  auto* bitmap = NewOptionsGroup(QStringLiteral("Bitmap Font"), page);
  FontKOR = new QComboBox(bitmap);
  FontENG = new QComboBox(bitmap);
  FontSPC = new QComboBox(bitmap);
  FontKSG = new QComboBox(bitmap);
  auto* form = new QFormLayout(bitmap);
  form->addRow(NewCaption("Korean", bitmap), FontKOR);
  form->addRow(NewCaption("English", bitmap), FontENG);
  form->addRow(NewCaption("Special Chars", bitmap), FontSPC);
  form->addRow(NewCaption("KSG Font", bitmap), FontKSG);

  auto* layout = new QGridLayout(page);
  layout->addWidget(view, 0, 0);
  layout->addWidget(font, 1, 0);
  layout->addWidget(bitmap, 0, 1, 2, 1);
  return page;
}

void TfOptions::ListBitmapFonts(const char* ext, QComboBox* list) {
  list->clear();
  for (const std::string& name : ListBitmapFontNames(BitmapFontFolder(), ext))
    list->addItem(QString::fromStdString(name));
}

namespace {

// Selects the item equal to the key's value, letter case ignored; none
// when no item is.
void SelectFont(QComboBox* list, const TMemIniFile& ini, const TSettingKey& key) {
  const std::u16string value = FromUtf8(ReadSettingText(ini, key, true));
  list->setCurrentIndex(-1);
  for (int i = 0; i < list->count(); ++i) {
    if (EqualsIgnoreCase(FromQ(list->itemText(i)), value)) {
      list->setCurrentIndex(i);
      return;
    }
  }
}

std::string SelectedFont(const QComboBox* list) {
  return list->currentIndex() < 0 ? std::string() : list->currentText().toStdString();
}

}  // namespace

void TfOptions::LoadViewPage() {
  const TMemIniFile& ini = *FIni;
  TopMargin->setValue(ReadSettingInt(ini, settings::TopMargin, true));
  LeftMargin->setValue(ReadSettingInt(ini, settings::LeftMargin, true));
  LineSpace->setValue(ReadSettingInt(ini, settings::LineSpace, true));
  TabWidth->setValue(ReadSettingInt(ini, settings::TabWidth, true));

  FontName->setText(QString::fromStdString(ReadSettingText(ini, settings::WFontName, true)));
  FontSize->setText(QString::number(ReadSettingInt(ini, settings::WFontSize, true)));

  ListBitmapFonts("han", FontKOR);
  ListBitmapFonts("eng", FontENG);
  ListBitmapFonts("spc", FontSPC);
  ListBitmapFonts("ksg", FontKSG);
  SelectFont(FontKOR, ini, settings::HanFont);
  SelectFont(FontENG, ini, settings::EngFont);
  SelectFont(FontSPC, ini, settings::SpcFont);
  SelectFont(FontKSG, ini, settings::KsgFont);
}

void TfOptions::SaveViewPage() {
  TMemIniFile& ini = *FIni;
  WriteSettingInt(ini, settings::TopMargin, TopMargin->value());
  WriteSettingInt(ini, settings::LeftMargin, LeftMargin->value());
  WriteSettingInt(ini, settings::LineSpace, LineSpace->value());
  WriteSettingInt(ini, settings::TabWidth, TabWidth->value());

  WriteSettingText(ini, settings::WFontName, FontName->text().toStdString());
  WriteSettingInt(ini, settings::WFontSize, FontSizeOfCaption(FontSize->text().toStdString()));

  WriteSettingText(ini, settings::HanFont, SelectedFont(FontKOR));
  WriteSettingText(ini, settings::EngFont, SelectedFont(FontENG));
  WriteSettingText(ini, settings::SpcFont, SelectedFont(FontSPC));
  WriteSettingText(ini, settings::KsgFont, SelectedFont(FontKSG));
}

void TfOptions::bChangeClick() {
  QFont preset(FontName->text());
  const int32_t size = FontSizeOfCaption(FontSize->text().toStdString());
  preset.setPointSize(size > 0 ? size : kDefaultFontSize);
  QFontDialog dialog(preset, this);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  KeepFamilyAndSize(dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  const QFont chosen = dialog.selectedFont();
  FontName->setText(chosen.family());
  FontSize->setText(
      QString::number(std::clamp(chosen.pointSize(), int(settings::WFontSize.Min), int(settings::WFontSize.Max))));
}

}  // namespace orvel
