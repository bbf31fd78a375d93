// The find, go-to-line and go-to-address dialogs as the user drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "support/FakePlatformUI.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/qt/Find.h"
#include "viewer/app/qt/Goto.h"
#include "viewer/app/qt/GotoAddress.h"

namespace {

using orvel::TfFind;
using orvel::TfGoto;
using orvel::TfGotoAddress;
using orvel::test::ScopedFakeUI;

void Type(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
}

// Runs the action once the modal loop of a dialog has started.
void WhenShown(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

TEST(TfFind, FindButtonAddsToTheHistoryAndCloses) {
  TfFind find;
  find.show();
  find.bFindClick();  // empty text: nothing happens
  EXPECT_TRUE(find.isVisible());
  EXPECT_EQ(find.cbText->count(), 0);

  for (int i = 1; i <= 21; ++i) {
    find.cbText->setEditText(QStringLiteral("text %1").arg(i));
    find.show();
    find.bFindClick();
    EXPECT_FALSE(find.isVisible());
    EXPECT_EQ(find.result(), QDialog::Accepted);
  }
  ASSERT_EQ(find.cbText->count(), 20);
  EXPECT_EQ(find.cbText->itemText(0), QStringLiteral("text 21"));
  EXPECT_EQ(find.cbText->itemText(19), QStringLiteral("text 2"));  // the oldest dropped
  find.cbText->setEditText(QStringLiteral("TEXT 5"));
  find.bFindClick();
  EXPECT_EQ(find.cbText->count(), 20);
  EXPECT_EQ(find.cbText->itemText(0), QStringLiteral("text 21"));  // already there: unchanged
  EXPECT_EQ(find.GetFindText(), u"TEXT 5");
}

TEST(TfFind, OptionsFollowTheControls) {
  TfFind find;
  orvel::TFindOptions o = find.GetOptions();
  EXPECT_FALSE(o.MatchCase || o.WholeWords || o.Backward || o.EntireScope);
  find.cbCaseSensitive->setChecked(true);
  find.cbWholeWords->setChecked(true);
  find.rbBackward->setChecked(true);
  find.rbEntire->setChecked(true);
  o = find.GetOptions();
  EXPECT_TRUE(o.MatchCase && o.WholeWords && o.Backward && o.EntireScope);
  EXPECT_FALSE(find.rbFoward->isChecked());
  EXPECT_EQ(find.windowTitle(), QStringLiteral("Find"));
}

TEST(TfFind, EnterInTheTextFindsAndEscapeCancels) {
  TfFind find;
  WhenShown([&] {
    find.cbText->setEditText(QStringLiteral("needle"));
    Type(find.cbText->lineEdit(), Qt::Key_Return, QStringLiteral("\r"));
  });
  EXPECT_EQ(find.exec(), QDialog::Accepted);
  EXPECT_EQ(find.cbText->itemText(0), QStringLiteral("needle"));
  WhenShown([&] { Type(find.cbText->lineEdit(), Qt::Key_Escape, QString()); });
  EXPECT_EQ(find.exec(), QDialog::Rejected);
}

// What an input method sends while a syllable is being composed.
void Compose(QWidget* w, const QString& composing, const QString& committed = {}) {
  QInputMethodEvent event(composing, {});
  if (!committed.isEmpty()) event.setCommitString(committed);
  QApplication::sendEvent(w, &event);
}

TEST(TfFind, TheSyllableBeingComposedCountsForEnterAndEscapeCancelsIt) {
  TfFind find;
  WhenShown([&] {
    QLineEdit* edit = find.cbText->lineEdit();
    Compose(edit, QStringLiteral("하"));
    Compose(edit, QStringLiteral("학"));
    Compose(edit, QStringLiteral("교"), QStringLiteral("학"));  // 학 done, 교 under way
    Type(edit, Qt::Key_Escape, QString());                      // drops 교 only
    EXPECT_TRUE(find.isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("학"));
    Compose(edit, QStringLiteral("교"));
    Type(edit, Qt::Key_Return, QStringLiteral("\r"));
  });
  EXPECT_EQ(find.exec(), QDialog::Accepted);
  EXPECT_EQ(find.GetFindText(), u"학교");
  EXPECT_EQ(find.cbText->itemText(0), QStringLiteral("학교"));

  // The Find button takes the composed syllable too; Escape without one
  // still cancels the dialog.
  WhenShown([&] {
    find.cbText->setEditText(QStringLiteral("대한"));
    Compose(find.cbText->lineEdit(), QStringLiteral("민"));
    find.bFind->click();
  });
  EXPECT_EQ(find.exec(), QDialog::Accepted);
  EXPECT_EQ(find.GetFindText(), u"대한민");
  WhenShown([&] { Type(find.cbText->lineEdit(), Qt::Key_Escape, QString()); });
  EXPECT_EQ(find.exec(), QDialog::Rejected);
}

TEST(TfFind, InitialConsonantsIsAnOptionOfItsOwn) {
  TfFind find;
  EXPECT_EQ(find.cbInitialConsonants->text(), QStringLiteral("Initial consonants (초성)"));
  EXPECT_FALSE(find.GetOptions().InitialConsonants);
  find.cbInitialConsonants->setChecked(true);
  const orvel::TFindOptions o = find.GetOptions();
  EXPECT_TRUE(o.InitialConsonants);
  EXPECT_FALSE(o.MatchCase || o.WholeWords || o.Backward || o.EntireScope);
}

TEST(TfFind, HistoryIsReadOnceAndWrittenBack) {
  orvel::TMemIniFile ini("/nonexistent/OrvelReader.ini");
  ini.SetText("[FindHistory]\n1=second\n2=한글\n");
  TfFind find;
  orvel::TMemIniFile untouched("/nonexistent/OrvelReader.ini");
  untouched.SetText("[FindHistory]\n1=kept\n");
  find.SaveHistory(untouched);  // never read: the stored history stays
  EXPECT_EQ(untouched.ReadString("FindHistory", "1", ""), "kept");

  find.LoadHistory(ini);
  find.LoadHistory(ini);  // once per run
  ASSERT_EQ(find.GetHistory(), (std::vector<std::u16string>{u"second", u"한글"}));
  find.cbText->setEditText(QStringLiteral("first"));
  find.bFindClick();
  find.SaveHistory(ini);
  EXPECT_EQ(ini.ReadSectionValues("FindHistory"), (std::vector<std::string>{"1=first", "2=second", "3=한글"}));

  find.ClearHistory();
  EXPECT_EQ(find.cbText->count(), 0);
  EXPECT_EQ(find.GetFindText(), u"first");
}

TEST(TfGoto, LettersAreIgnoredAndTheRangeIsChecked) {
  ScopedFakeUI ui;
  TfGoto dlg;
  dlg.SetMaximum(50);
  EXPECT_EQ(dlg.Label1->text(), QStringLiteral("Range: 1 - 50"));
  Type(dlg.Edit1, Qt::Key_1, QStringLiteral("1"));
  Type(dlg.Edit1, Qt::Key_A, QStringLiteral("a"));
  Type(dlg.Edit1, Qt::Key_Space, QStringLiteral(" "));
  Type(dlg.Edit1, Qt::Key_2, QStringLiteral("2"));
  EXPECT_EQ(dlg.Edit1->text(), QStringLiteral("12"));

  struct Entry {
    const char* text;
    bool accepted;
  } entries[] = {{"0", true}, {"50", true}, {"51", false}, {"", false}, {"-1", false}, {"x", false}};
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.text);
    ui.messages.clear();
    dlg.setResult(QDialog::Rejected);
    dlg.show();
    dlg.Edit1->setText(QString::fromUtf8(e.text));
    dlg.Button1Click();
    EXPECT_EQ(dlg.result() == QDialog::Accepted, e.accepted);
    EXPECT_EQ(dlg.isVisible(), !e.accepted);
    if (!e.accepted) {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text, u"Invalid Value");
      EXPECT_EQ(ui.messages[0].caption, u"");
      EXPECT_EQ(ui.messages[0].icon, orvel::MsgIcon::Warning);
    }
  }
}

TEST(TfGoto, ExecuteReturnsTheNumberOrMinusOne) {
  ScopedFakeUI ui;
  TfGoto dlg;
  WhenShown([&] {
    dlg.Edit1->setText(QStringLiteral("37"));
    dlg.Button1->click();
  });
  EXPECT_EQ(dlg.Execute(100), 37);
  WhenShown([&] { Type(dlg.Edit1, Qt::Key_Escape, QString()); });
  EXPECT_EQ(dlg.Execute(100), -1);
}

TEST(TfGotoAddress, AcceptsAddressesUpToTheSize) {
  ScopedFakeUI ui;
  TfGotoAddress dlg;
  dlg.SetMaximum(8192);
  EXPECT_EQ(dlg.Label2->text(), QStringLiteral("Range: 0x00000000 - 0x00002000"));
  EXPECT_EQ(dlg.Label1->text(), QStringLiteral("For HEX address, type 0x????"));
  for (const char* text : {"4096", "0x1000", "$1000"}) {
    dlg.show();
    dlg.XPEdit1->setText(QString::fromLatin1(text));
    dlg.bGoClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << text;
    EXPECT_EQ(dlg.GetAddress() / 16, 256) << text;
  }
  dlg.XPEdit1->setText(QStringLiteral("8192"));
  dlg.bGoClick();
  EXPECT_EQ(dlg.GetAddress(), 8192);
  EXPECT_TRUE(ui.messages.empty());

  for (const char* text : {"8193", "-1"}) {
    ui.messages.clear();
    dlg.setResult(QDialog::Rejected);
    dlg.show();
    dlg.XPEdit1->setText(QString::fromLatin1(text));
    dlg.bGoClick();
    EXPECT_TRUE(dlg.isVisible()) << text;
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, u"Invalid Value");
  }
  ui.messages.clear();
  dlg.XPEdit1->setText(QStringLiteral("ten"));
  dlg.bGoClick();
  EXPECT_TRUE(dlg.isVisible());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, u"'ten' is not a valid integer value");
  EXPECT_EQ(ui.messages[0].icon, orvel::MsgIcon::Error);
}

TEST(TfGotoAddress, ExecuteReturnsTheAddress) {
  ScopedFakeUI ui;
  TfGotoAddress dlg;
  WhenShown([&] {
    dlg.XPEdit1->setText(QStringLiteral("0x20"));
    dlg.bGo->click();
  });
  EXPECT_EQ(dlg.Execute(100), 32);
  WhenShown([&] { dlg.reject(); });
  EXPECT_EQ(dlg.Execute(100), -1);
}

}  // namespace
