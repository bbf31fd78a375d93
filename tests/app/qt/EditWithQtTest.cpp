#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "support/FakePlatformUI.h"
#include "support/TempDir.h"
#include "viewer/app/qt/EditWith.h"

namespace {

using orvel::TfEditWith;
using orvel::test::ScopedFakeUI;

TEST(EditWithDialog, ShowsItsFixedTexts) {
  TfEditWith dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit With"));
  EXPECT_EQ(dialog.TntLabel1->text(), QStringLiteral("Display Name:"));
  EXPECT_EQ(dialog.TntLabel2->text(), QStringLiteral("Editor:"));
  EXPECT_EQ(dialog.btnBrowse->text(), QStringLiteral("Browse"));
  EXPECT_EQ(dialog.btnOk->text(), QStringLiteral("OK"));
  EXPECT_TRUE(dialog.btnOk->isDefault());
  EXPECT_EQ(dialog.btnCancel->text(), QStringLiteral("Cancel"));
}

TEST(EditWithDialog, OkTellsTheEmptyCommandFirstThenTheEmptyName) {
  ScopedFakeUI ui;
  TfEditWith dialog;
  struct Case {
    const char16_t* name;
    const char16_t* command;
    const char16_t* message;  // null: the dialog closes with OK
  } cases[] = {
      {u"", u"", u"Editor command is empty."},
      {u"Vim", u"", u"Editor command is empty."},
      {u"", u"gvim", u"Display name of an editor is empty."},
      {u"Vim", u"gvim", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.name).toStdString() + "|" + QString::fromUtf16(c.command).toStdString());
    ui.messages.clear();
    dialog.setResult(QDialog::Rejected);
    dialog.SetEditorName(c.name);
    dialog.SetEditorCommand(c.command);
    dialog.btnOkClick();
    if (c.message) {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text, c.message);
      EXPECT_EQ(ui.messages[0].caption, u"Edit With");
      EXPECT_EQ(ui.messages[0].icon, orvel::MsgIcon::Information);
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
    } else {
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
  }
}

TEST(EditWithDialog, ExecuteShowsTheTextsAndReturnsOkOrCancel) {
  ScopedFakeUI ui;
  TfEditWith dialog;
  QString shownName, shownCommand;
  QTimer::singleShot(0, [&] {
    shownName = dialog.eName->text();
    shownCommand = dialog.eEditor->text();
    dialog.eEditor->setText(QStringLiteral("/usr/bin/kate"));
    dialog.btnOk->click();
  });
  EXPECT_EQ(dialog.Execute(u"Kate", u"kate"), QDialog::Accepted);
  EXPECT_EQ(shownName, QStringLiteral("Kate"));
  EXPECT_EQ(shownCommand, QStringLiteral("kate"));
  EXPECT_EQ(dialog.GetEditorName(), u"Kate");
  EXPECT_EQ(dialog.GetEditorCommand(), u"/usr/bin/kate");

  QTimer::singleShot(0, [&] { dialog.btnCancel->click(); });
  EXPECT_EQ(dialog.Execute(u"", u""), QDialog::Rejected);
  EXPECT_TRUE(ui.messages.empty());  // Cancel checks nothing
}

TEST(EditWithDialog, BrowseStartsInUsrBinOrAtTheNamedFileAndTakesTheChoice) {
  orvel::test::TempDir dir;
  const std::string program = dir.Write("my editor", "#!/bin/sh\n");
  TfEditWith dialog;
  QString startFolder;
  QStringList preset;
  auto pick = [&](const QString& choice) {
    QTimer::singleShot(0, [&, choice] {
      startFolder = dialog.FileOpenDialog1->directory().absolutePath();
      preset = dialog.FileOpenDialog1->selectedFiles();
      if (choice.isEmpty()) {
        dialog.FileOpenDialog1->reject();
      } else {
        dialog.FileOpenDialog1->selectFile(choice);
        static_cast<QDialog*>(dialog.FileOpenDialog1)->accept();  // QFileDialog's own accept
      }
    });
    dialog.btnBrowseClick();
  };

  pick(QString::fromStdString(program));
  EXPECT_EQ(startFolder, QStringLiteral("/usr/bin"));
  EXPECT_EQ(dialog.GetEditorCommand(), QString::fromStdString(program).toStdU16String());
  EXPECT_EQ(dialog.FileOpenDialog1->nameFilters(), QStringList{QStringLiteral("Programs (*)")});

  pick({});  // cancelled: the field keeps its text
  EXPECT_EQ(startFolder, QString::fromStdString(dir.Path()));
  ASSERT_FALSE(preset.isEmpty());
  EXPECT_EQ(preset.first(), QString::fromStdString(program));
  EXPECT_EQ(dialog.GetEditorCommand(), QString::fromStdString(program).toStdU16String());
}

}  // namespace
