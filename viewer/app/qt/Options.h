#pragma once
// TfOptions: the dialog in which the user edits the viewer's settings, on
// four pages: View (margins, tab width, the font, the bitmap fonts), Misc.
// (Escape key, wheel, auto scroll, update check), Color (the basic colours
// and every style colour of every language) and Program (the editors of
// Edit With). Created for one use by the main window's Options command.
//
// The dialog reads and writes its own settings object on the main window's
// settings file. OK and Apply write every control and the edited style
// files, then make the main window re-read the file; Cancel writes nothing
// (what an earlier Apply wrote stays).
//
// The operations live in one file per concern:
//   Options.cpp         construction, showing, LoadSettings, SaveSettings,
//                       Apply and OK
//   OptionsView.cpp     the View page: spin edits, the font, bitmap fonts
//   OptionsMisc.cpp     the Misc. page
//   OptionsColor.cpp    the Color page: swatches, languages, colour groups
//   OptionsProgram.cpp  the Program page: the editors list
#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;

namespace orvel {

class TMainForm;
class TMemIniFile;
struct TSettingKey;
class TOVSynLangStyle;
class TOVSynLangSyntax;

// A rectangle filled with its colour; a click on it calls OnMouseUp.
class TColorSwatch : public QWidget {
 public:
  explicit TColorSwatch(QWidget* parent);
  orvel::TColor GetColor() const { return FColor; }
  void SetColor(orvel::TColor color);
  std::function<void(TColorSwatch*)> OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  orvel::TColor FColor = orvel::kWhite;
};

class TfOptions : public QDialog {
  Q_OBJECT

 public:
  explicit TfOptions(TMainForm& mainForm);
  ~TfOptions() override;

  // Showing and saving (Options.cpp).
  void FormShow();
  void LoadSettings();
  void SaveSettings();
  void bApplyClick();
  void bOKClick();

  // View page (OptionsView.cpp).
  void ListBitmapFonts(const char* ext, QComboBox* list);
  void bChangeClick();
  // Color page (OptionsColor.cpp).
  void LoadLanguages();
  void FreeLanguages();
  void ColorTextMouseUp(TColorSwatch* swatch);
  void LanguageChange();
  void ColorGroupChange();
  void SynColorTextMouseUp();
  void SynColorBackMouseUp();
  // Program page (OptionsProgram.cpp).
  void btnEWAddClick();
  void btnEWEditClick();
  void btnEWDeleteClick();
  void btnEWUpClick();
  void btnEWDownClick();

  // The style table of the language at index i of Language (null when
  // there is none) and whether it was edited.
  orvel::TOVSynLangStyle* GetLangStyle(int i) const;
  bool GetStyleChanged(int i) const;

  QTabWidget* PageControl1;
  QPushButton* bApply;
  QPushButton* bOK;
  QPushButton* bCancel;

  // View.
  QSpinBox* TopMargin;
  QSpinBox* LeftMargin;
  QSpinBox* LineSpace;
  QSpinBox* TabWidth;
  QLabel* FontName;
  QLabel* FontSize;
  QPushButton* bChange;
  QComboBox* FontKOR;
  QComboBox* FontENG;
  QComboBox* FontSPC;
  QComboBox* FontKSG;
  // Misc.
  QComboBox* ESCKey;
  QSpinBox* Wheel;
  QSpinBox* AutoScroll;
  QCheckBox* chkCheckUpdate;
  // Color.
  TColorSwatch* ColorText;
  TColorSwatch* ColorBack;
  TColorSwatch* ColorLineNum;
  TColorSwatch* ColorLineBack;
  QCheckBox* SynHighlighting;
  QComboBox* Language;
  QComboBox* ColorGroup;
  TColorSwatch* SynColorText;
  TColorSwatch* SynColorBack;
  // Program.
  QTreeWidget* lvEditWith;
  QPushButton* btnEWAdd;
  QPushButton* btnEWEdit;
  QPushButton* btnEWDelete;
  QPushButton* btnEWUp;
  QPushButton* btnEWDown;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* CreateViewPage();
  QWidget* CreateMiscPage();
  QWidget* CreateColorPage();
  QWidget* CreateProgramPage();
  void LoadViewPage();
  void SaveViewPage();
  void LoadMiscPage();
  void SaveMiscPage();
  void LoadColorPage();
  void SaveColorPage();
  void SaveStyleFiles();
  void LoadProgramPage();
  void SaveProgramPage();
  // Opens the colour dialog on swatch's colour; true when one was chosen.
  bool PickColor(TColorSwatch* swatch);
  // The selected colour group's local style ID, or -1.
  int SelectedStyleID() const;
  void EditSynColor(bool text);
  void SetEditorRow(int row, const std::u16string& name, const std::u16string& command);

  TMainForm& FMainForm;
  std::unique_ptr<orvel::TMemIniFile> FIni;
  std::vector<std::unique_ptr<orvel::TOVSynLangStyle>> FLangStyles;
  std::vector<std::unique_ptr<orvel::TOVSynLangSyntax>> FLangSyntax;
  std::vector<std::string> FLangStylePaths;  // where each style table was read
  // One per language of Language, however many the registry lists.
  std::vector<bool> FStyleChanged;
};

// A group box whose caption is drawn in the dialog's blue.
QGroupBox* NewOptionsGroup(const QString& caption, QWidget* parent);
// A spin edit clamped to the key's range; without typing, only its arrows
// and keys change it.
QSpinBox* NewOptionsSpin(const orvel::TSettingKey& key, bool typing, QWidget* parent);

}  // namespace orvel
