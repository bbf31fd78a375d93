// File > Save as HTML, the recent-file items, Edit With, and the two Tools
// commands that clear what the window remembers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "app/qt/MainFormSupport.h"
#include "platform/Errors.h"
#include "platform/FileUtil.h"
#include "platform/StringTable.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/qt/Find.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace {

using orvel::TMainForm;
using orvel::test::MainFormFolder;
using orvel::test::NumberedLines;
using orvel::test::OnNextModal;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The File menu as "caption|shortcut" lines, "-" for a separator.
std::vector<std::string> FileMenu(const TMainForm& form) {
  std::vector<std::string> items;
  for (QAction* item : form.miFile->actions()) {
    if (item->isSeparator()) items.push_back("-");
    else items.push_back((item->text() + QLatin1Char('|') + item->shortcut().toString()).toStdString());
  }
  return items;
}

// The save dialog's accept, which QFileDialog keeps protected.
void Accept(QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); }

std::string ReadFile(const std::string& path) {
  std::string text;
  orvel::ReadWholeFile(path, text);
  return text;
}

// ---- The menu. -------------------------------------------------------------

TEST(FileMenu, NineItemsInOrderEnabledWithAFile) {
  MainFormFolder folder;
  const std::string file = folder.Dir.Write("a.txt", "x\n");
  auto form = folder.Show();
  EXPECT_EQ(FileMenu(*form),
            (std::vector<std::string>{"&Open|Ctrl+O", "&Edit With|", "&Close|Ctrl+F4", "-", "Save as &HTML|Alt+M",
                                      "-", "&Refresh|F5", "-", "E&xit|Alt+X"}));
  const std::vector<QAction*> needFile = {form->miEditWith->menuAction(), form->Close1, form->SaveasHTML1,
                                          form->Refresh1};
  for (QAction* item : needFile) EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
  EXPECT_TRUE(form->Open1->isEnabled());
  form->OpenFile(file, orvel::teAuto);
  for (QAction* item : needFile) EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
  form->CloseCurrentFile();
  for (QAction* item : needFile) EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
}

// ---- Recent files. ---------------------------------------------------------

TEST(FileMenuRecent, TenEntriesShowTheFiveNewestUntilCleared) {
  std::string recent = "[Recent]\r\n";
  for (int i = 0; i < 10; ++i) recent += "/docs/f" + std::to_string(i) + ".txt=" + std::to_string(i) + "\r\n";
  MainFormFolder folder(recent);
  const std::string open = folder.Dir.Write("open & shut.txt", "x\n");
  auto form = folder.Show();
  const std::vector<std::string> fixedHead = {"&Open|Ctrl+O",        "&Edit With|", "&Close|Ctrl+F4", "-",
                                              "Save as &HTML|Alt+M", "-",           "&Refresh|F5",    "-"};
  auto withRecent = [&](std::vector<std::string> recentItems) {
    std::vector<std::string> all = fixedHead;
    all.insert(all.end(), recentItems.begin(), recentItems.end());
    if (!recentItems.empty()) all.push_back("-");
    all.push_back("E&xit|Alt+X");
    return all;
  };
  EXPECT_EQ(FileMenu(*form), withRecent({"&1 f9.txt|", "&2 f8.txt|", "&3 f7.txt|", "&4 f6.txt|", "&5 f5.txt|"}));

  form->ClearRecentFiels1->trigger();
  EXPECT_TRUE(form->GetRecentFiles().empty());
  EXPECT_EQ(FileMenu(*form), withRecent({}));

  // The file open while clearing comes back when it is closed.
  form->OpenFile(open, orvel::teAuto);
  EXPECT_EQ(FileMenu(*form), withRecent({}));
  form->CloseCurrentFile();
  EXPECT_EQ(FileMenu(*form), withRecent({"&1 open && shut.txt|"}));
  form->close();
  EXPECT_EQ(folder.Settings().find("/docs/"), std::string::npos);
}

TEST(FileMenuRecent, AnItemOpensItsFileAtItsRowFromAnyFolder) {
  MainFormFolder folder;
  const std::string a = folder.Dir.Write("a.txt", NumberedLines(300));
  const std::string b = folder.Dir.Write("b.txt", NumberedLines(300));
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Dir.Path());
  auto form = folder.Show("\"OrvelReader\" a.txt");  // relative to the working folder
  std::filesystem::current_path(before);

  EXPECT_EQ(form->GetFileName(), a);
  form->Viewer->SetTopIndex(120);
  form->OpenFile(b, orvel::teAuto);
  ASSERT_EQ(form->GetRecentFiles(), std::vector<std::string>{a + "=120"});
  const QList<QAction*> items = form->miFile->actions();
  ASSERT_EQ(items.size(), 11);
  EXPECT_EQ(items[8]->text(), QStringLiteral("&1 a.txt"));
  items[8]->trigger();
  EXPECT_EQ(form->GetFileName(), a);
  EXPECT_EQ(form->Viewer->GetTopIndex(), 120);
  // The click rebuilt the items it belonged to: now b is the newest.
  EXPECT_EQ(form->miFile->actions()[8]->text(), QStringLiteral("&1 b.txt"));
}

TEST(FileMenuRecent, ClearFindHistoryEmptiesTheListAndTheNextExitWritesNone) {
  for (bool used : {false, true}) {
    SCOPED_TRACE(used ? "find used before" : "find never used");
    MainFormFolder folder("[FindHistory]\r\n1=older\r\n2=oldest\r\n");
    auto form = folder.Show();
    if (used) form->fFind->LoadHistory(form->GetIniFile());
    form->ClearFindHistory1->trigger();
    EXPECT_TRUE(form->fFind->GetHistory().empty());
    EXPECT_FALSE(form->GetIniFile().SectionExists("FindHistory"));
    form->fFind->LoadHistory(form->GetIniFile());  // a later first use finds nothing
    EXPECT_TRUE(form->fFind->GetHistory().empty());
    form->close();
    EXPECT_EQ(folder.Settings().find("FindHistory"), std::string::npos) << folder.Settings();
  }
}

// ---- Save as HTML. ---------------------------------------------------------

TEST(FileMenuExport, WritesTheBytesOfOrvelexportAndProposesNames) {
  MainFormFolder folder;
  const std::string source = std::string(std::getenv("ORVEL_SOURCE_DIR")) + "/data/samples/sample.cpp";
  const std::string file = folder.Dir.Write("src/sample.cpp", ReadFile(source));
  const std::string other = folder.Dir.Write("lib/other.cpp", "int x = 1;\n");
  const std::string page = folder.Dir.File("pages/out.html");
  std::filesystem::create_directories(folder.Dir.File("pages"));
  auto form = folder.Show("\"OrvelReader\" " + file);
  ASSERT_EQ(form->Viewer->GetSynLang(), u"C++");

  QString proposed;
  OnNextModal save([&](QWidget* modal) {
    ASSERT_EQ(modal, form->SaveDialog1);
    proposed = form->SaveDialog1->selectedFiles().value(0);
    form->SaveDialog1->selectFile(Q(page));
    Accept(form->SaveDialog1);
  });
  form->SaveasHTML1->trigger();
  EXPECT_TRUE(save.Done());
  EXPECT_EQ(proposed, Q(file + ".htm"));
  EXPECT_EQ(form->SaveDialog1->defaultSuffix(), QStringLiteral("html"));
  EXPECT_EQ(form->SaveDialog1->nameFilters(), QStringList{QStringLiteral("HTML Files (*.html *.htm)")});
  EXPECT_FALSE(form->SaveDialog1->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(folder.UI.busyDepth, 0);

  const std::string reference = folder.Dir.File("reference.html");
  ASSERT_EQ(QProcess::execute(Q(std::string(std::getenv("ORVEL_BIN_DIR")) + "/orvelexport"), {Q(file), Q(reference)}),
            0);
  const std::string written = ReadFile(page);
  EXPECT_FALSE(written.empty());
  EXPECT_TRUE(written == ReadFile(reference)) << "the menu's page differs from orvelexport's";

  // The next time: the new file's name in the folder chosen last;
  // cancelled, nothing is written.
  form->OpenFile(other, orvel::teAuto);
  OnNextModal cancel([&](QWidget*) {
    proposed = form->SaveDialog1->selectedFiles().value(0);
    form->SaveDialog1->reject();
  });
  form->SaveasHTML1->trigger();
  EXPECT_EQ(proposed, Q(folder.Dir.File("pages/other.cpp.htm")));
  EXPECT_FALSE(std::filesystem::exists(folder.Dir.File("pages/other.cpp.htm")));
}

TEST(FileMenuExport, WithoutLanguageOrLinesTellsString15) {
  MainFormFolder folder;
  const std::string plain = folder.Dir.Write("notes.txt", "text\n");
  const std::string empty = folder.Dir.Write("empty.cpp", "");
  auto form = folder.Show();
  OnNextModal unexpected([&](QWidget* modal) {
    ADD_FAILURE() << "a dialog was shown";
    modal->close();
  });
  for (const std::string& file : {plain, empty}) {
    folder.UI.messages.clear();
    form->OpenFile(file, orvel::teAuto);
    form->SaveasHTML1Click();
    ASSERT_EQ(folder.UI.messages.size(), 1u) << file;
    EXPECT_EQ(folder.UI.messages[0].text, orvel::LoadStr(15));
    EXPECT_EQ(folder.UI.messages[0].text, u"You can use this function only when syntax highlighting is applied");
  }
  QApplication::processEvents();
  EXPECT_FALSE(unexpected.Done());
}

TEST(FileMenuExport, AnUnwritableTargetShowsTheErrorAndLeavesNoFile) {
  MainFormFolder folder;
  const std::string file = folder.Dir.Write("a.cpp", "int a;\n");
  auto form = folder.Show("\"OrvelReader\" " + file);

  // Through the menu: the error reaches the exception display. The target's
  // folder is a file (root may write anywhere else).
  const std::string target = folder.Dir.Write("not a folder", "x") + "/page.html";
  QString shown;
  std::unique_ptr<OnNextModal> box;
  OnNextModal save([&](QWidget*) {
    form->SaveDialog1->selectFile(Q(target));
    box = std::make_unique<OnNextModal>([&](QWidget* modal) {
      if (auto* message = qobject_cast<QMessageBox*>(modal)) shown = message->text();
      modal->close();
    });
    Accept(form->SaveDialog1);
  });
  form->SaveasHTML1->trigger();
  EXPECT_EQ(shown, Q("Cannot create file \"" + target + "\"."));
  EXPECT_EQ(ReadFile(folder.Dir.File("not a folder")), "x");
  EXPECT_EQ(folder.UI.busyDepth, 0);

  // Called directly, the error goes to the caller; nothing is left behind.
  const auto before = std::distance(std::filesystem::directory_iterator(folder.Dir.Path()), {});
  EXPECT_THROW(form->ExportHtml(folder.Dir.File("missing/a.html")), orvel::EOrvelError);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Dir.Path()), {}), before);
  EXPECT_EQ(folder.UI.busyDepth, 0);
}

TEST(FileMenuExport, ALongExportShowsProgressAndCancelLeavesNoFile) {
  MainFormFolder folder;
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "int value" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
  const std::string file = folder.Dir.Write("big.cpp", text);
  auto form = folder.Show("\"OrvelReader\" " + file);
  form->ExportProgressDelayMs = 0;

  // Not cancelled: the whole page; the dialog is gone afterwards.
  const std::string page = folder.Dir.File("big.html");
  ASSERT_TRUE(form->ExportHtml(page));
  EXPECT_NE(ReadFile(page).find("value3999"), std::string::npos);
  EXPECT_TRUE(form->findChildren<QProgressDialog*>().isEmpty());

  // Cancelled from its dialog: no new page, an old one untouched. A close
  // asked for meanwhile is refused: it would empty the document.
  bool sawDialog = false;
  OnNextModal cancel([&](QWidget* modal) {
    auto* progress = qobject_cast<QProgressDialog*>(modal);
    sawDialog = progress != nullptr;
    EXPECT_FALSE(form->close());
    if (progress) progress->cancel();
  });
  ASSERT_TRUE(orvel::WriteFileAtomic(page, "old"));
  EXPECT_FALSE(form->ExportHtml(page));
  EXPECT_TRUE(sawDialog);
  EXPECT_EQ(ReadFile(page), "old");
  EXPECT_EQ(form->GetFileName(), file);
  EXPECT_EQ(folder.UI.busyDepth, 0);
}

// ---- Edit With. -------------------------------------------------------------

// A stand-in editor: writes how many arguments it got and each on its own
// line to "args.out" beside itself.
std::string WriteEditor(const orvel::test::TempDir& dir, const std::string& name) {
  const std::string path =
      dir.Write(name,
                "#!/bin/sh\n"
                "out=\"$(dirname \"$0\")/args.out\"\n"
                "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.tmp\"\n"
                "mv \"$out.tmp\" \"$out\"\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

// What the editor wrote, once it has (the program runs on its own).
std::string AwaitArguments(const std::string& out) {
  for (int i = 0; i < 1000 && !std::filesystem::exists(out); ++i) {
    QApplication::processEvents();
    QThread::msleep(10);
  }
  return ReadFile(out);
}

TEST(FileMenuEditWith, ElevenEditorsGetAltDigitsUpToTheTenth) {
  std::string editors = "[Editors]\r\n";
  for (int i = 0; i < 11; ++i) editors += "Editor " + std::to_string(i) + "=ed" + std::to_string(i) + "\r\n";
  MainFormFolder folder(editors);
  auto form = folder.Show();
  const QList<QAction*> items = form->miEditWith->actions();
  ASSERT_EQ(items.size(), 11);
  EXPECT_EQ(items[0]->text(), QStringLiteral("Editor 0"));
  EXPECT_EQ(items[0]->shortcut(), QKeySequence(QStringLiteral("Alt+1")));
  EXPECT_EQ(items[8]->shortcut(), QKeySequence(QStringLiteral("Alt+9")));
  EXPECT_EQ(items[9]->shortcut(), QKeySequence(QStringLiteral("Alt+0")));
  EXPECT_TRUE(items[10]->shortcut().isEmpty());
  EXPECT_EQ(items[10]->data().toInt(), 10);
}

TEST(FileMenuEditWith, TheEditorGetsThePathAsOneArgumentWhateverItHolds) {
  orvel::test::TempDir tools;
  const std::string editor = WriteEditor(tools, "my editor");
  WriteEditor(tools, "path-editor");
  MainFormFolder folder("[Editors]\r\nBy path=" + editor +
                        "\r\nOn PATH=path-editor\r\nMissing=no-such-editor-here\r\n");
  const std::string file = folder.Dir.Write("a \"b\" 'c' $HOME `d`; e.txt", "x\n");
  auto form = folder.Show();
  const std::string out = tools.File("args.out");

  // No file open: nothing starts.
  form->miEditWith->actions()[0]->trigger();
  QThread::msleep(50);
  EXPECT_FALSE(std::filesystem::exists(out));

  form->OpenFile(file, orvel::teAuto);
  form->miEditWith->actions()[0]->trigger();
  EXPECT_EQ(AwaitArguments(out), "1\n" + file + "\n");
  std::filesystem::remove(out);

  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QByteArray(tools.Path().c_str()) + ":" + path);
  form->miEditWith->actions()[1]->trigger();
  form->miEditWith->actions()[2]->trigger();  // not found: nothing said
  qputenv("PATH", path);
  EXPECT_EQ(AwaitArguments(out), "1\n" + file + "\n");
  EXPECT_TRUE(folder.UI.messages.empty());

  // The file deleted meanwhile: nothing starts.
  std::filesystem::remove(out);
  std::filesystem::remove(file);
  form->miEditWith->actions()[0]->trigger();
  QThread::msleep(50);
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(FileMenuEditWith, AnEmptyCommandOpensTheFileWithTheDesktopsProgram) {
  MainFormFolder folder("[Editors]\r\nDefault=\r\n");
  const std::string file = folder.Dir.Write("read me.txt", "x\n");
  auto form = folder.Show("\"OrvelReader\" " + file);
  // Any object with a slot that takes a URL stands for the desktop here.
  QTextBrowser desktop;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "setSource");
  form->miEditWith->actions()[0]->trigger();
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  EXPECT_EQ(desktop.source(), QUrl::fromLocalFile(Q(file)));
}

}  // namespace
