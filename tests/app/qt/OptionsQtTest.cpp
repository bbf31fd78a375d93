#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>

#include "app/qt/MainFormSupport.h"
#include "platform/ProgramFolder.h"
#include "support/ReadOnlyFolder.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/SettingKeys.h"
#include "viewer/app/qt/EditWith.h"
#include "viewer/app/qt/Options.h"
#include "viewer/highlight/SynStyle.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace {

using orvel::TfEditWith;
using orvel::TfOptions;
using orvel::TMainForm;
using orvel::TMemIniFile;
using orvel::test::MainFormFolder;

// Runs the action in the next modal dialog's loop.
void WhenShown(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

template <class T>
T* Modal() {
  return qobject_cast<T*>(QApplication::activeModalWidget());
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two languages of our own: "Two" names keyword groups 0 and 1, "Other"
// names none.
constexpr const char* kTwoLangs = "Two=two\r\nOther=other\r\n";
constexpr const char* kTwoSty = "Normal=#000000,#FFFFFF\r\nItem1=#123456\r\n";
constexpr const char* kOtherSty = "Normal=#101010,#FEFEFE\r\n";

// A main window in a program folder of its own and the Options dialog on it.
struct Options {
  explicit Options(const std::string& settings = {}, const char* langlink = nullptr, bool ownSyntax = false)
      : folder(settings, langlink) {
    if (ownSyntax) {
      std::filesystem::remove(folder.Dir.File("syntax"));  // the build's, linked in
      folder.Dir.Write("syntax/Two.syn", "#Item \"Keywords\"\r\nif else\r\n#Item \"Types\"\r\nint\r\n");
      folder.Dir.Write("syntax/Two.sty", kTwoSty);
      folder.Dir.Write("syntax/Other.syn", "CaseSensitive=1\r\n");
      folder.Dir.Write("syntax/Other.sty", kOtherSty);
    }
    form = folder.Show();
  }
  ~Options() { orvel::SetUserDataFolder({}); }

  // A shown dialog: FormShow has loaded everything.
  TfOptions& Open() {
    dialog = std::make_unique<TfOptions>(*form);
    dialog->show();
    QApplication::processEvents();
    return *dialog;
  }
  TMemIniFile Saved() const { return TMemIniFile(folder.Dir.File("OrvelReader.ini")); }

  MainFormFolder folder;
  std::unique_ptr<TMainForm> form;
  std::unique_ptr<TfOptions> dialog;
};

// Chooses colour in the colour dialog that the action opens.
void PickColor(const QColor& color, const std::function<void()>& action) {
  WhenShown([color] {
    auto* dialog = Modal<QColorDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->setCurrentColor(color);
    dialog->accept();
  });
  action();
}

// ---- Showing and saving every key. -----------------------------------------

TEST(OptionsDialog, MenuCommandShowsItModallyOnTheFirstPage) {
  Options o;
  QString title, page;
  WhenShown([&] {
    auto* dialog = Modal<TfOptions>();
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    page = dialog->PageControl1->tabText(dialog->PageControl1->currentIndex());
    dialog->bCancel->click();
  });
  o.form->Options1->trigger();
  EXPECT_EQ(title, QStringLiteral("Options"));
  EXPECT_EQ(page, QStringLiteral("View"));
}

TEST(OptionsDialog, OkWritesEveryKeyOfTheDialogClampedAndWithItsOwnDefaults) {
  Options o("TopMargin=500\r\nLineSpace=-4\r\nWheel=7\r\n");
  TfOptions& d = o.Open();
  EXPECT_EQ(d.TopMargin->value(), 200);
  EXPECT_EQ(d.LineSpace->value(), 0);
  EXPECT_EQ(d.FontName->text(), QStringLiteral("Verdana"));
  EXPECT_EQ(d.FontKOR->currentText(), QStringLiteral("default"));  // "Default", case ignored
  d.bOK->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);

  const TMemIniFile ini = o.Saved();
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } expected[] = {
      {"Option", "TopMargin", "200"},
      {"Option", "LeftMargin", "2"},
      {"Option", "LineSpace", "0"},
      {"Option", "TabWidth", "4"},
      {"Style", "WFontName", "Verdana"},
      {"Style", "WFontSize", "9"},
      {"Style", "HanFont", "default"},
      {"Style", "EngFont", "default"},
      {"Style", "SpcFont", "default"},
      {"Style", "KsgFont", "default"},
      {"Option", "ESC", "0"},
      {"Option", "Wheel", "7"},
      {"Option", "AutoScroll", "1500"},
      {"Option", "CheckUpdate", "0"},
      {"Style", "ForeColor", "#000000"},
      {"Style", "BackColor", "#FFFFFF"},
      {"Style", "LineNumColor", "#666666"},
      {"Style", "LineNumBack", "#FFFFFF"},
      {"Style", "SynHighlighting", "1"},
  };
  for (const auto& e : expected) {
    EXPECT_TRUE(ini.ValueExists(e.section, e.key)) << e.key;
    EXPECT_EQ(ini.ReadString(e.section, e.key, "?"), e.value) << e.key;
  }
  // The main window has re-read the file and applied it.
  EXPECT_EQ(o.form->Viewer->GetTopMargin(), 200);
}

TEST(OptionsDialog, SpinEditsClampAndOnlyAutoScrollTakesTyping) {
  Options o;
  TfOptions& d = o.Open();
  const struct {
    QSpinBox* spin;
    int min, max;
    bool typing;
  } cases[] = {
      {d.TopMargin, 0, 200, false}, {d.LeftMargin, 0, 200, false}, {d.LineSpace, 0, 50, false},
      {d.TabWidth, 0, 20, false},   {d.Wheel, 0, 100, false},      {d.AutoScroll, 10, 1000000, true},
  };
  for (const auto& c : cases) {
    c.spin->setValue(c.max + 1);
    EXPECT_EQ(c.spin->value(), c.max);
    c.spin->setValue(c.min - 1);
    EXPECT_EQ(c.spin->value(), c.min);
    EXPECT_EQ(c.spin->findChild<QLineEdit*>()->isReadOnly(), !c.typing);
    // A typed digit goes in only where typing is allowed; the Up key always steps.
    c.spin->setFocus();
    c.spin->selectAll();
    for (auto [key, text] : {std::pair{Qt::Key_5, "5"}, std::pair{Qt::Key_0, "0"}}) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
      QApplication::sendEvent(c.spin, &press);
    }
    c.spin->interpretText();
    EXPECT_EQ(c.spin->value(), c.typing ? 50 : c.min);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(c.spin, &up);
    EXPECT_EQ(c.spin->value(), (c.typing ? 50 : c.min) + 1);
  }
}

TEST(OptionsDialog, MissingBitmapFontSelectsNothingAndOkWritesItEmpty) {
  Options o("[Style]\r\nHanFont=Gone\r\nEngFont=DEFAULT\r\n");
  TfOptions& d = o.Open();
  EXPECT_EQ(d.FontKOR->currentIndex(), -1);
  EXPECT_EQ(d.FontKOR->count(), 1);
  EXPECT_EQ(d.FontENG->currentText(), QStringLiteral("default"));
  d.bOK->click();
  EXPECT_EQ(o.Saved().ReadString("Style", "HanFont", "?"), "");
  EXPECT_EQ(o.Saved().ReadString("Style", "EngFont", "?"), "default");
}

TEST(OptionsDialog, FontDialogKeepsFamilyAndASizeFromFourToFifty) {
  Options o("[Style]\r\nWFontName=DejaVu Sans\r\nWFontSize=x\r\n");
  TfOptions& d = o.Open();
  EXPECT_EQ(d.FontSize->text(), QStringLiteral("9"));  // not a number: the default
  const struct {
    int size;
    const char* shown;
  } cases[] = {{12, "12"}, {72, "50"}, {2, "4"}};
  for (const auto& c : cases) {
    QFont preset;
    WhenShown([&] {
      auto* dialog = Modal<QFontDialog>();
      ASSERT_NE(dialog, nullptr);
      preset = dialog->currentFont();
      QFont chosen(QStringLiteral("DejaVu Serif"));
      chosen.setPointSize(c.size);
      chosen.setBold(true);
      dialog->setCurrentFont(chosen);
      dialog->accept();
    });
    d.bChangeClick();
    EXPECT_EQ(d.FontSize->text(), QString::fromLatin1(c.shown));
  }
  EXPECT_EQ(d.FontName->text(), QStringLiteral("DejaVu Serif"));
  d.bOK->click();
  EXPECT_EQ(o.Saved().ReadString("Style", "WFontSize", "?"), "4");
  EXPECT_EQ(o.Saved().ReadString("Style", "WFontStyle", "none"), "none");  // no style is chosen here
}

// ---- Colours. ---------------------------------------------------------------

TEST(OptionsDialog, CancelWritesNothingAndWhatApplyWroteStays) {
  Options o;
  const std::string before = o.folder.Settings();
  {
    TfOptions& d = o.Open();
    // A click on the swatch opens the colour dialog.
    PickColor(QColor(0x12, 0x34, 0x56), [&] {
      const QPointF at(5, 5);
      QMouseEvent release(QEvent::MouseButtonRelease, at, d.ColorText->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
      QApplication::sendEvent(d.ColorText, &release);
    });
    EXPECT_EQ(d.ColorText->GetColor(), 0x563412u);
    d.bCancel->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
  }
  EXPECT_EQ(o.folder.Settings(), before);

  TfOptions& d = o.Open();
  PickColor(QColor(0xAB, 0xCD, 0xEF), [&] { d.ColorTextMouseUp(d.ColorBack); });
  d.bApplyClick();
  d.bCancel->click();
  EXPECT_EQ(o.Saved().ReadString("Style", "BackColor", "?"), "#ABCDEF");
  EXPECT_EQ(o.form->Viewer->GetBackColor(), 0xEFCDABu);
}

TEST(OptionsDialog, EditingTheNinthGroupChangesItem1AndWritesOnlyThatStyleFile) {
  Options o({}, kTwoLangs, true);
  TfOptions& d = o.Open();
  ASSERT_EQ(d.Language->count(), 2);
  EXPECT_EQ(d.Language->currentText(), QStringLiteral("Two"));  // no language in the viewer: the first
  ASSERT_EQ(d.ColorGroup->count(), 9);
  EXPECT_EQ(d.ColorGroup->itemText(7), QStringLiteral("Keywords"));
  EXPECT_EQ(d.ColorGroup->itemText(8), QStringLiteral("Types"));
  EXPECT_EQ(d.SynColorText->GetColor(), orvel::kBlack);  // Normal shown first

  d.ColorGroup->setCurrentIndex(8);
  d.ColorGroupChange();
  EXPECT_EQ(d.SynColorText->GetColor(), 0x563412u);
  PickColor(QColor(0xFF, 0x00, 0x80), [&] { d.SynColorTextMouseUp(); });
  PickColor(QColor(0x00, 0xFF, 0x00), [&] { d.SynColorBackMouseUp(); });
  EXPECT_EQ(d.GetLangStyle(0)->Get(orvel::ssItem0 + 1), (orvel::TOVSynStyleColors{0x8000FF, 0x00FF00}));
  EXPECT_TRUE(d.GetStyleChanged(0));
  EXPECT_FALSE(d.GetStyleChanged(1));

  // The other language lists only the seven fixed styles.
  d.Language->setCurrentIndex(1);
  d.LanguageChange();
  EXPECT_EQ(d.ColorGroup->count(), 7);
  EXPECT_EQ(d.SynColorBack->GetColor(), 0xFEFEFEu);

  d.bOK->click();
  orvel::TOVSynLangStyle written;
  written.LoadFromFile(o.folder.Dir.File("syntax/Two.sty"));
  EXPECT_EQ(written.Get(orvel::ssItem0 + 1), (orvel::TOVSynStyleColors{0x8000FF, 0x00FF00}));
  EXPECT_EQ(written.Get(orvel::ssNormal), (orvel::TOVSynStyleColors{orvel::kBlack, orvel::kWhite}));
  EXPECT_EQ(ReadFile(o.folder.Dir.File("syntax/Other.sty")), kOtherSty);
}

TEST(OptionsDialog, CancelledColourChoiceChangesNothing) {
  Options o({}, kTwoLangs, true);
  TfOptions& d = o.Open();
  WhenShown([] { Modal<QColorDialog>()->reject(); });
  d.SynColorTextMouseUp();
  EXPECT_FALSE(d.GetStyleChanged(0));
  d.bOK->click();
  EXPECT_EQ(ReadFile(o.folder.Dir.File("syntax/Two.sty")), kTwoSty);
}

TEST(OptionsDialog, LanguageListOpensOnTheViewersLanguage) {
  const struct {
    const char* file;  // opened in the viewer, or none
    const char* shown;
  } cases[] = {{nullptr, "C"}, {"a.py", "Python"}, {"b.GO", "Go"}, {"c.txt", "C"}};
  for (const auto& c : cases) {
    Options o;
    if (c.file) o.form->OpenFile(o.folder.Dir.Write(c.file, "x\n"), orvel::teAuto);
    EXPECT_EQ(o.Open().Language->currentText(), QString::fromLatin1(c.shown)) << (c.file ? c.file : "none");
  }
}

TEST(OptionsDialog, ReadOnlySyntaxFolderSendsTheStyleToTheUsersFolderAndTheViewerShowsIt) {
  Options o({}, "C=c\r\n");
  orvel::test::TempDir user;
  orvel::SetUserDataFolder(user.Path());
  // A syntax folder of our own, so that it can be made read-only.
  std::filesystem::remove(o.folder.Dir.File("syntax"));
  const std::string bin = std::getenv("ORVEL_BIN_DIR");
  std::filesystem::create_directory(o.folder.Dir.File("syntax"));
  for (const char* name : {"C.syn", "C.sty"})
    std::filesystem::copy_file(bin + "/syntax/" + name, o.folder.Dir.File(std::string("syntax/") + name));
  const std::string programSty = ReadFile(o.folder.Dir.File("syntax/C.sty"));
  orvel::test::ReadOnlyFolder readOnly(o.folder.Dir.File("syntax"));
  if (!readOnly.Ok()) GTEST_SKIP() << "cannot make a folder read-only here";

  o.form->OpenFile(o.folder.Dir.Write("k.c", "return while return\n"), orvel::teAuto);
  orvel::TOVSynTextViewer& v = *o.form->Viewer;
  auto inkOf = [&v](QRgb color) {
    v.grab();  // draws the back buffer
    const QImage& img = v.BackBuffer();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
    return n;
  };
  EXPECT_EQ(inkOf(qRgb(0xE0, 0x10, 0x70)), 0);

  TfOptions& d = o.Open();
  ASSERT_EQ(d.Language->currentText(), QStringLiteral("C"));
  d.ColorGroup->setCurrentIndex(7);  // Keywords
  d.ColorGroupChange();
  PickColor(QColor(0xE0, 0x10, 0x70), [&] { d.SynColorTextMouseUp(); });
  d.bApplyClick();

  EXPECT_EQ(ReadFile(o.folder.Dir.File("syntax/C.sty")), programSty);
  orvel::TOVSynLangStyle mine;
  ASSERT_TRUE(mine.LoadFromFile(user.File("syntax/C.sty")));
  EXPECT_EQ(mine.Get(orvel::ssItem0).Text, 0x7010E0u);
  EXPECT_GT(inkOf(qRgb(0xE0, 0x10, 0x70)), 20);  // the keywords, in the new colour

  // The next opening reads the user's file.
  d.bCancel->click();
  TfOptions& again = o.Open();
  again.ColorGroup->setCurrentIndex(7);
  again.ColorGroupChange();
  EXPECT_EQ(again.SynColorText->GetColor(), 0x7010E0u);
}

// ---- Editors. ---------------------------------------------------------------

std::string EditorsOf(const TMemIniFile& ini) {
  std::string text;
  for (const std::string& line : ini.ReadSectionValues("Editors")) text += line + ";";
  return text;
}

TEST(OptionsDialog, EditorsAreAddedEditedMovedAndDeletedInTheFile) {
  Options o("[Editors]\r\nVim=gvim\r\nKate=kate\r\nVim=/opt/vim\r\n");
  TfOptions& d = o.Open();
  ASSERT_EQ(d.lvEditWith->topLevelItemCount(), 3);
  EXPECT_EQ(d.lvEditWith->topLevelItem(2)->text(1), QStringLiteral("/opt/vim"));  // each line its own
  EXPECT_EQ(d.lvEditWith->headerItem()->text(0), QStringLiteral("Display Name"));
  EXPECT_EQ(d.lvEditWith->headerItem()->text(1), QStringLiteral("Editor Program"));

  // Add, through the Edit With dialog.
  WhenShown([] {
    auto* edit = Modal<TfEditWith>();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->eName->text().isEmpty());
    edit->eName->setText(QStringLiteral("Nano"));
    edit->eEditor->setText(QStringLiteral("nano"));
    edit->btnOk->click();
  });
  d.btnEWAdd->click();
  ASSERT_EQ(d.lvEditWith->topLevelItemCount(), 4);

  // Edit by a double click on the row: the dialog shows the row.
  QString shown;
  WhenShown([&] {
    auto* edit = Modal<TfEditWith>();
    ASSERT_NE(edit, nullptr);
    shown = edit->eName->text() + QStringLiteral("|") + edit->eEditor->text();
    edit->eEditor->setText(QStringLiteral("kwrite"));
    edit->btnOk->click();
  });
  QTreeWidgetItem* kate = d.lvEditWith->topLevelItem(1);
  d.lvEditWith->setCurrentItem(kate);
  emit d.lvEditWith->itemDoubleClicked(kate, 0);
  EXPECT_EQ(shown, QStringLiteral("Kate|kate"));

  // Up from the first row and Down from the last do nothing.
  d.lvEditWith->setCurrentItem(d.lvEditWith->topLevelItem(0));
  d.btnEWUp->click();
  d.lvEditWith->setCurrentItem(d.lvEditWith->topLevelItem(3));
  d.btnEWDown->click();
  d.btnEWUp->click();  // Nano above the second Vim
  EXPECT_EQ(d.lvEditWith->currentItem(), d.lvEditWith->topLevelItem(2));
  d.lvEditWith->setCurrentItem(d.lvEditWith->topLevelItem(0));
  d.btnEWDelete->click();  // the first Vim
  d.bOK->click();
  EXPECT_EQ(EditorsOf(o.Saved()), "Kate=kwrite;Nano=nano;Vim=/opt/vim;");
}

TEST(OptionsDialog, TheEleventhEditorCannotBeAdded) {
  std::string editors = "[Editors]\r\n";
  for (int i = 0; i < 10; ++i) editors += "E" + std::to_string(i) + "=e" + std::to_string(i) + "\r\n";
  Options o(editors);
  TfOptions& d = o.Open();
  ASSERT_EQ(d.lvEditWith->topLevelItemCount(), 10);
  bool opened = false;
  QTimer guard;  // closes a dialog that should not have opened
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (auto* edit = Modal<TfEditWith>()) {
      opened = true;
      edit->reject();
    }
  });
  guard.start(0);
  d.btnEWAdd->click();
  QApplication::processEvents();
  guard.stop();
  EXPECT_FALSE(opened);
  EXPECT_EQ(d.lvEditWith->topLevelItemCount(), 10);

  // Edit, Delete, Up and Down without a selected row do nothing.
  d.lvEditWith->clearSelection();
  for (QPushButton* button : {d.btnEWEdit, d.btnEWDelete, d.btnEWUp, d.btnEWDown}) button->click();
  EXPECT_EQ(d.lvEditWith->topLevelItemCount(), 10);
}

}  // namespace
