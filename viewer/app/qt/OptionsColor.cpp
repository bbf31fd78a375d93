// TfOptions, the Color page: the four basic colours, and the text and
// background colour of every style of every language of the registry.
//
// Each language's style table and definition (names only) are loaded when
// the dialog is shown. A colour edit changes the table in memory and marks
// the language; OK and Apply write the marked languages' style files, each
// to the file it was read from, or to the user's syntax folder when that
// file's folder cannot be written (SyntaxFiles.h).
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <filesystem>

#include "platform/Compare.h"
#include "platform/Errors.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf.h"
#include "platform/qt/QtColor.h"
#include "platform/qt/QtWide.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/OptionRules.h"
#include "viewer/app/SettingKeys.h"
#include "viewer/app/qt/Main.h"
#include "viewer/app/qt/Options.h"
#include "viewer/highlight/LangLinks.h"
#include "viewer/highlight/SynStyle.h"
#include "viewer/highlight/SynSyntax.h"
#include "viewer/highlight/SyntaxFiles.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel {

// ---- The swatch. ----------------------------------------------------------

TColorSwatch::TColorSwatch(QWidget* parent) : QWidget(parent) {
  setFixedSize(40, 20);
  setCursor(Qt::PointingHandCursor);
}

void TColorSwatch::SetColor(TColor color) {
  FColor = color;
  update();
}

void TColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(FColor));
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnMouseUp) OnMouseUp(this);
}

// ---- The page. ------------------------------------------------------------

namespace {

TColorSwatch* NewSwatch(QGridLayout* grid, int row, int column, const char* caption) {
  QWidget* box = grid->parentWidget();
  auto* swatch = new TColorSwatch(box);
  grid->addWidget(new QLabel(QString::fromLatin1(caption), box), row, column);
  grid->addWidget(swatch, row, column + 1);
  return swatch;
}

}  // namespace

QWidget* TfOptions::CreateColorPage() {
  auto* page = new QWidget;
  auto* basic = NewOptionsGroup(QStringLiteral("Basic Color"), page);
  auto* basicGrid = new QGridLayout(basic);
  ColorText = NewSwatch(basicGrid, 0, 0, "Text");
  ColorBack = NewSwatch(basicGrid, 0, 2, "Background");
  ColorLineNum = NewSwatch(basicGrid, 1, 0, "Line Number");
  ColorLineBack = NewSwatch(basicGrid, 1, 2, "Background");
  basicGrid->setColumnStretch(4, 1);
  for (TColorSwatch* swatch : {ColorText, ColorBack, ColorLineNum, ColorLineBack})
    swatch->OnMouseUp = [this](TColorSwatch* s) { ColorTextMouseUp(s); };

  auto* syn = NewOptionsGroup(QStringLiteral("Syntax Highlighting"), page);
  SynHighlighting = new QCheckBox(QStringLiteral("Enable Syntax Highlighting"), syn);
  Language = new QComboBox(syn);
  ColorGroup = new QComboBox(syn);
  Language->setMinimumWidth(120);
  ColorGroup->setMinimumWidth(120);
  connect(Language, &QComboBox::activated, this, &TfOptions::LanguageChange);
  connect(ColorGroup, &QComboBox::activated, this, &TfOptions::ColorGroupChange);
  auto* synGrid = new QGridLayout(syn);
  synGrid->addWidget(SynHighlighting, 0, 0, 1, 4);
  synGrid->addWidget(new QLabel(QStringLiteral("Language:"), syn), 1, 0);
  synGrid->addWidget(Language, 1, 1, 1, 3);
  synGrid->addWidget(new QLabel(QStringLiteral("Color Group:"), syn), 2, 0);
  synGrid->addWidget(ColorGroup, 2, 1, 1, 3);
  SynColorText = NewSwatch(synGrid, 3, 0, "Text Color");
  SynColorBack = NewSwatch(synGrid, 3, 2, "Background");
  synGrid->setColumnStretch(4, 1);
  SynColorText->OnMouseUp = [this](TColorSwatch*) { SynColorTextMouseUp(); };
  SynColorBack->OnMouseUp = [this](TColorSwatch*) { SynColorBackMouseUp(); };

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(basic);
  layout->addWidget(syn);
  layout->addStretch(1);
  return page;
}

namespace {

TColor ReadColor(const TMemIniFile& ini, const TSettingKey& key) {
  return HexCodeToColor(FromUtf8(ReadSettingText(ini, key, true)));
}

void WriteColor(TMemIniFile& ini, const TSettingKey& key, TColor color) {
  WriteSettingText(ini, key, ToUtf8(ColorToHexCode(color)));
}

}  // namespace

void TfOptions::LoadColorPage() {
  const TMemIniFile& ini = *FIni;
  ColorText->SetColor(ReadColor(ini, settings::ForeColor));
  ColorBack->SetColor(ReadColor(ini, settings::BackColor));
  ColorLineNum->SetColor(ReadColor(ini, settings::LineNumColor));
  ColorLineBack->SetColor(ReadColor(ini, settings::LineNumBack));
  SynHighlighting->setChecked(ReadSettingBool(ini, settings::SynHighlighting, true));
  LoadLanguages();
}

void TfOptions::SaveColorPage() {
  TMemIniFile& ini = *FIni;
  WriteColor(ini, settings::ForeColor, ColorText->GetColor());
  WriteColor(ini, settings::BackColor, ColorBack->GetColor());
  WriteColor(ini, settings::LineNumColor, ColorLineNum->GetColor());
  WriteColor(ini, settings::LineNumBack, ColorLineBack->GetColor());
  WriteSettingBool(ini, settings::SynHighlighting, SynHighlighting->isChecked());
}

void TfOptions::SaveStyleFiles() {
  for (size_t i = 0; i < FLangStyles.size(); ++i) {
    if (!FStyleChanged[i] || !FLangStyles[i]) continue;
    const std::string path = StyleFileWritePath(FLangStylePaths[i]);
    if (path.empty()) throw EOrvelError(FromUtf8("Cannot write the style file \"" + FLangStylePaths[i] + "\"."));
    std::error_code ec;
    std::filesystem::create_directories(DirName(path), ec);  // the user's folder may not exist yet
    FLangStyles[i]->SaveToFile(path);
    // Written: a second Apply writes it again only after a new edit.
    FLangStylePaths[i] = path;
    FStyleChanged[i] = false;
  }
}

// ---- Languages. -----------------------------------------------------------

void TfOptions::FreeLanguages() {
  FLangStyles.clear();
  FLangSyntax.clear();
  FLangStylePaths.clear();
}

void TfOptions::LoadLanguages() {
  const std::vector<std::u16string> names = orvel::LoadLangLinks(LangLinkFilePath()).MenuNames;
  FreeLanguages();
  Language->clear();
  const std::string synDir = DataFilePath("syntax");
  for (const std::u16string& name : names) {
    Language->addItem(ToQ(name));
    const std::string fileName = ToUtf8(name);
    auto style = std::make_unique<TOVSynLangStyle>();
    FLangStylePaths.push_back(FindSyntaxFile(synDir, fileName + ".sty"));
    style->LoadFromFile(FLangStylePaths.back());
    FLangStyles.push_back(std::move(style));
    auto syntax = std::make_unique<TOVSynLangSyntax>();
    syntax->NamesOnly = true;
    syntax->LoadFromFile(FindSyntaxFile(synDir, fileName + ".syn"));
    FLangSyntax.push_back(std::move(syntax));
  }
  FStyleChanged.assign(names.size(), false);
  if (Language->count() == 0) return;

  Language->setCurrentIndex(-1);
  const std::u16string& current = FMainForm.Viewer->GetSynLang();
  for (int i = 0; !current.empty() && i < Language->count(); ++i) {
    if (EqualsIgnoreCase(FromQ(Language->itemText(i)), current)) {
      Language->setCurrentIndex(i);
      break;
    }
  }
  if (Language->currentIndex() < 0) Language->setCurrentIndex(0);
  LanguageChange();
}

TOVSynLangStyle* TfOptions::GetLangStyle(int i) const {
  return i >= 0 && size_t(i) < FLangStyles.size() ? FLangStyles[size_t(i)].get() : nullptr;
}

bool TfOptions::GetStyleChanged(int i) const {
  return i >= 0 && size_t(i) < FStyleChanged.size() && FStyleChanged[size_t(i)];
}

void TfOptions::LanguageChange() {
  const int lang = Language->currentIndex();
  const TOVSynLangStyle* style = GetLangStyle(lang);
  if (!style || !FLangSyntax[size_t(lang)]) return;
  ColorGroup->clear();
  for (const TColorGroup& group : ColorGroupsOf(FLangSyntax[size_t(lang)].get()))
    ColorGroup->addItem(ToQ(group.Name), group.LocalID);
  if (ColorGroup->count() == 0) return;
  ColorGroup->setCurrentIndex(0);
  ColorGroupChange();
}

int TfOptions::SelectedStyleID() const {
  if (!GetLangStyle(Language->currentIndex()) || ColorGroup->currentIndex() < 0) return -1;
  return ColorGroup->currentData().toInt();
}

void TfOptions::ColorGroupChange() {
  const int id = SelectedStyleID();
  if (id < 0) return;
  const TOVSynStyleColors& colors = GetLangStyle(Language->currentIndex())->Get(id);
  SynColorText->SetColor(colors.Text);
  SynColorBack->SetColor(colors.Back);
}

// ---- Colour choices. ------------------------------------------------------

bool TfOptions::PickColor(TColorSwatch* swatch) {
  QColorDialog dialog(ToQColor(swatch->GetColor()), this);
  if (dialog.exec() != QDialog::Accepted) return false;
  swatch->SetColor(FromQColor(dialog.selectedColor()));
  return true;
}

void TfOptions::ColorTextMouseUp(TColorSwatch* swatch) { PickColor(swatch); }

void TfOptions::EditSynColor(bool text) {
  const int id = SelectedStyleID();
  if (id < 0) return;
  TColorSwatch* swatch = text ? SynColorText : SynColorBack;
  if (!PickColor(swatch)) return;
  const int lang = Language->currentIndex();
  TOVSynLangStyle* style = GetLangStyle(lang);
  TOVSynStyleColors colors = style->Get(id);
  (text ? colors.Text : colors.Back) = swatch->GetColor();
  style->Set(id, colors);
  FStyleChanged[size_t(lang)] = true;
}

void TfOptions::SynColorTextMouseUp() { EditSynColor(true); }
void TfOptions::SynColorBackMouseUp() { EditSynColor(false); }

}  // namespace orvel
