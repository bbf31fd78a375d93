#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <sys/stat.h>

#include "app/qt/MainFormSupport.h"
#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/StringTable.h"
#include "platform/Utf.h"
#include "platform/qt/QtColor.h"
#include "support/FakeProgress.h"
#include "support/HangGuard.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/qt/Find.h"
#include "viewer/hexview/qt/Ovhexviewer.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace {

using orvel::TfFind;
using orvel::TMainForm;
using orvel::TOVTextEncoding;
using orvel::test::MainFormFolder;
using orvel::test::NumberedLines;

std::string Caption(const TMainForm& form) { return form.windowTitle().toStdString(); }
std::string Status(const TMainForm& form) { return form.StatusPanel0->text().toStdString(); }
bool TextShown(const TMainForm& form) { return !form.Viewer->isHidden() && form.HexViewer->isHidden(); }

std::string BinaryBytes(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += char(i % 7 == 6 ? 0 : 'a' + i % 26);
  return s;
}

// ---- Start-up. -------------------------------------------------------------

TEST(MainFormStart, WithoutSettingsEveryKeyHasItsDefault) {
  MainFormFolder folder;
  auto form = folder.Show();
  EXPECT_EQ(form->pos(), QPoint(10, 50));
  EXPECT_EQ(form->size(), QSize(500, 450));
  EXPECT_FALSE(form->Viewer->GetWordWrap());
  EXPECT_FALSE(form->Viewer->GetShowLineNum());
  EXPECT_TRUE(form->Viewer->GetUseBitmapFont());
  EXPECT_EQ(form->Viewer->GetForeColor(), 0x000000u);
  EXPECT_EQ(form->Viewer->GetBackColor(), 0xFFFFFFu);
  EXPECT_EQ(form->Viewer->GetLineNumColor(), 0x808080u);
  EXPECT_EQ(form->Viewer->font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(form->Viewer->font().pointSize(), 9);
  EXPECT_EQ(form->Viewer->GetTabWidth(), 4);
  EXPECT_EQ(form->ScrollTimer->interval(), 1500);
  EXPECT_EQ(Caption(*form), "OrvelReader 1.0 RC1");
  EXPECT_EQ(Status(*form), " Line 0 / 0");
  EXPECT_FALSE(form->Close1->isEnabled());
  EXPECT_FALSE(form->Edit1->menuAction()->isVisible());
}

TEST(MainFormStart, ReadsEverySettingBeforeOpeningTheCommandLineFile) {
  MainFormFolder folder;
  const std::string file = folder.Dir.Write("code.cpp", NumberedLines(300));
  folder.Dir.Write("OrvelReader.ini",
                   "[Option]\r\nCheckUpdate=0\r\nWordWrap=2\r\nShowLineNum=1\r\nTabWidth=0x8\r\n"
                   "AutoScroll=250\r\n[style]\r\nbitmapfont=0\r\nForeColor=#0000FF\r\nWFontName=Serif\r\n"
                   "WFontSize=12\r\nWFontStyle=bolditalic\r\n[Recent]\r\n" +
                       file + "=40\r\n/gone.txt=x\r\n[Editors]\r\nvi=vi\r\n");
  auto form = folder.Show("\"OrvelReader\" " + file);

  EXPECT_TRUE(form->Viewer->GetWordWrap());
  EXPECT_TRUE(form->Viewer->GetShowLineNum());
  EXPECT_FALSE(form->Viewer->GetUseBitmapFont());
  EXPECT_EQ(form->Viewer->GetTabWidth(), 8);
  EXPECT_EQ(form->ScrollTimer->interval(), 250);
  EXPECT_EQ(form->Viewer->GetForeColor(), 0xFF0000u);  // blue: bits 16-23
  EXPECT_EQ(orvel::ToQColor(form->HexViewer->GetFontColor()), QColor(0, 0, 255));
  EXPECT_EQ(form->Viewer->font().family(), QStringLiteral("Serif"));
  EXPECT_EQ(form->Viewer->font().pointSize(), 12);
  EXPECT_TRUE(form->Viewer->font().bold());
  EXPECT_TRUE(form->Viewer->font().italic());
  EXPECT_FALSE(form->Viewer->font().underline());

  // The registry was loaded and the recent list read before the open.
  EXPECT_EQ(form->GetFileName(), file);
  EXPECT_EQ(form->Viewer->GetSynLang(), u"C++");
  EXPECT_EQ(form->Viewer->GetTopIndex(), 40);
  EXPECT_EQ(Caption(*form), "code.cpp - OrvelReader 1.0 RC1");
  EXPECT_EQ(Status(*form), " Line 41 / 300");
  // The list is the only copy of [Recent] from now on; editors were read.
  EXPECT_EQ(form->GetRecentFiles().size(), 2u);
  EXPECT_FALSE(form->GetIniFile().SectionExists("Recent"));
  EXPECT_EQ(form->GetEditors(), std::vector<std::string>{"vi=vi"});
}

TEST(MainFormStart, APlacementOffEveryScreenIsBroughtOntoOne) {
  MainFormFolder folder("[Window]\r\nLeft=-2000000000\r\nTop=50\r\nWidth=32767\r\nHeight=32767\r\n");
  auto form = folder.Show();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(area.contains(QRect(form->pos(), form->size())))
      << form->x() << "," << form->y() << " " << form->width() << "x" << form->height();
}

TEST(MainFormStart, FontStyleWordsAreCaseSensitive) {
  MainFormFolder folder("[Style]\r\nWFontStyle=Bold under\r\n");
  auto form = folder.Show();
  EXPECT_FALSE(form->Viewer->font().bold());
  EXPECT_TRUE(form->Viewer->font().underline());
}

TEST(MainFormStart, CodePageSettingDecodesAnsiFilesFromTheStart) {
  MainFormFolder folder("CodePage=1252\r\n");
  const std::string path = folder.Dir.Write("latin.txt", "caf\xE9 cr\xE8me\n");
  auto form = folder.Show("\"OrvelReader\" " + path);
  const int codePage = orvel::GetAnsiCodePage();
  orvel::SetAnsiCodePage(orvel::kDefaultCodePage);
  EXPECT_EQ(codePage, 1252);
  EXPECT_EQ(form->Viewer->GetLines().GetEncoding(), orvel::teAscii);
  EXPECT_EQ(std::u16string(form->Viewer->GetLines().Get(0)), u"café crème");
}

TEST(MainFormStart, CommandLineWithoutFileOrWithMissingFileOpensNothing) {
  MainFormFolder folder;
  for (const char* line : {"\"OrvelReader\"", "\"OrvelReader\" /no/such/file.txt"}) {
    auto form = folder.Show(line);
    EXPECT_TRUE(form->GetFileName().empty()) << line;
    EXPECT_EQ(Caption(*form), "OrvelReader 1.0 RC1");
  }
}

// Makes folder/sub a folder of its own holding links to the build's files,
// with FIFOs in place of names.
void FifoInDataFolder(const MainFormFolder& folder, const std::string& sub, const std::vector<std::string>& names) {
  const std::string dir = folder.Dir.File(sub);
  std::filesystem::remove(dir);
  std::filesystem::create_directory(dir);
  for (const auto& entry : std::filesystem::directory_iterator(std::string(std::getenv("ORVEL_BIN_DIR")) + "/" + sub))
    if (std::find(names.begin(), names.end(), entry.path().filename().string()) == names.end())
      std::filesystem::create_symlink(entry.path(), dir + "/" + entry.path().filename().string());
  for (const std::string& name : names) ASSERT_EQ(::mkfifo((dir + "/" + name).c_str(), 0600), 0);
}

TEST(MainFormStart, FifosInPlaceOfDataFilesOrOfTheFileNeverHang) {
  orvel::test::HangGuard guard;
  {
    MainFormFolder folder;
    FifoInDataFolder(folder, "Fonts", {"default.han", "unifont.fbk"});
    FifoInDataFolder(folder, "syntax", {"C++.syn"});
    const std::string src = folder.Dir.Write("a.cpp", "int x;\n");
    const std::string fifo = folder.Dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto form = folder.Show("\"OrvelReader\" " + src);
    EXPECT_EQ(form->Viewer->GetLines().GetCount(), 1);
    form->OpenFile(fifo, orvel::teAuto);
    form->HexView1->trigger();  // Ctrl+H
    EXPECT_FALSE(form->HexViewer->isHidden());
    EXPECT_EQ(form->HexViewer->GetRowCount(), 0);
  }
  MainFormFolder folder;
  for (const char* name : {"langlink.ini", "OrvelReader.ini"}) {
    std::filesystem::remove(folder.Dir.File(name));
    ASSERT_EQ(::mkfifo(folder.Dir.File(name).c_str(), 0600), 0);
  }
  auto form = folder.Show();
  // The settings file could not be read: said once, and never written.
  ASSERT_EQ(folder.UI.messages.size(), 1u);
  EXPECT_EQ(folder.UI.messages[0].text, u"Cannot read the settings file " +
                                            orvel::FromUtf8(folder.Dir.File("OrvelReader.ini")) +
                                            u", changes will not be saved");
  form->close();
  EXPECT_TRUE(std::filesystem::is_fifo(folder.Dir.File("OrvelReader.ini")));
}

// ---- OpenFile. -------------------------------------------------------------

TEST(MainFormOpen, TextBinaryMissingAndUnreadableFiles) {
  MainFormFolder folder;
  const std::string text = folder.Dir.Write("notes", NumberedLines(20));
  const std::string binary = folder.Dir.Write("blob", BinaryBytes(100));
  const std::string fifo = folder.Dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto form = folder.Show();

  form->OpenFile(text, orvel::teAuto);
  EXPECT_TRUE(TextShown(*form));
  EXPECT_EQ(form->Viewer->GetLines().GetCount(), 20);
  EXPECT_EQ(Caption(*form), "notes - OrvelReader 1.0 RC1");
  EXPECT_EQ(Status(*form), " Line 1 / 20");
  EXPECT_TRUE(form->Close1->isEnabled());
  EXPECT_TRUE(form->Edit1->menuAction()->isVisible());
  EXPECT_EQ(folder.UI.busyDepth, 0);
  EXPECT_GT(folder.UI.busyCalls, 0);

  form->OpenFile(binary, orvel::teAuto);
  EXPECT_FALSE(form->HexViewer->isHidden());
  EXPECT_TRUE(form->Viewer->isHidden());
  EXPECT_EQ(form->HexViewer->GetFileName(), binary);
  EXPECT_EQ(form->Viewer->GetLines().GetCount(), 0);  // not decoded until asked
  EXPECT_EQ(Caption(*form), "blob - OrvelReader 1.0 RC1");
  EXPECT_EQ(Status(*form), " Line 1 / 7");

  // A missing file changes nothing.
  form->OpenFile(folder.Dir.File("missing"), orvel::teAuto);
  EXPECT_EQ(form->GetFileName(), binary);
  EXPECT_EQ(form->HexViewer->GetFileName(), binary);

  // A file that cannot be read: the previous one is closed, the viewer is
  // empty and the caption names the new file.
  form->OpenFile(fifo, orvel::teAuto);
  EXPECT_TRUE(TextShown(*form));
  EXPECT_EQ(form->Viewer->GetLines().GetCount(), 0);
  EXPECT_TRUE(form->HexViewer->GetFileName().empty());
  EXPECT_EQ(Caption(*form), "pipe - OrvelReader 1.0 RC1");
  EXPECT_EQ(Status(*form), " Line 0 / 0");
}

TEST(MainFormOpen, StatusPanelOneShowsTheEncodingAndTheLanguage) {
  MainFormFolder folder;
  const std::string cpp = folder.Dir.Write("a.cpp", "int x; // \xED\x95\x9C\xEA\xB8\x80\n");
  const std::string utf16 = folder.Dir.Write("b.txt", std::string("\0a\0 \0b\0\n", 8));
  const std::string cp949 = folder.Dir.Write("c.txt", "\xC7\xD1\xB1\xDB\n");
  const std::string binary = folder.Dir.Write("blob", BinaryBytes(100));
  auto form = folder.Show();
  auto panel = [&] { return form->StatusPanel1->text().toStdU16String(); };
  EXPECT_EQ(panel(), u" OrvelReader for Linux");
  form->OpenFile(cpp, orvel::teAuto);
  EXPECT_EQ(panel(), u" UTF-8 \u00B7 C++");
  form->SynLangClick(form->None1);
  EXPECT_EQ(panel(), u" UTF-8");
  form->OpenFile(utf16, orvel::teAuto);
  EXPECT_EQ(panel(), u" UTF-16BE");
  form->OpenFile(cp949, orvel::teAuto);
  EXPECT_EQ(panel(), u" CP949");
  form->OpenFile(binary, orvel::teAuto);
  EXPECT_EQ(panel(), u" OrvelReader for Linux");
  form->HexView1Click();  // the text of the binary file, read with detection
  EXPECT_EQ(panel().substr(0, 3), u" CP");
  form->CloseCurrentFile();
  EXPECT_EQ(panel(), u" OrvelReader for Linux");
}

TEST(MainFormOpen, AFileThatCannotBeReadIsReportedAndThePreviousFileStays) {
  MainFormFolder folder;
  const std::string text = folder.Dir.Write("notes", NumberedLines(20));
  auto form = folder.Show();
  form->OpenFile(text, orvel::teAuto);
  // A folder, and a file whose reading fails (a process's memory at 0).
  for (const std::string& unreadable : {folder.Dir.Path(), std::string("/proc/self/mem")}) {
    folder.UI.messages.clear();
    form->OpenFile(unreadable, orvel::teAuto);
    ASSERT_EQ(folder.UI.messages.size(), 1u) << unreadable;
    const std::u16string message = folder.UI.messages[0].text;
    EXPECT_EQ(message.rfind(u"Cannot open \"" + orvel::FromUtf8(unreadable) + u"\": ", 0), 0u) << unreadable;
    EXPECT_EQ(folder.UI.messages[0].icon, orvel::MsgIcon::Warning);
    EXPECT_EQ(form->GetFileName(), text);
    EXPECT_EQ(form->Viewer->GetLines().GetCount(), 20);
    EXPECT_EQ(Caption(*form), "notes - OrvelReader 1.0 RC1");
  }
  // Refresh of a file that can no longer be read keeps what is shown.
  std::filesystem::remove(text);
  std::filesystem::create_directory(text);
  folder.UI.messages.clear();
  form->Refresh1->trigger();
  EXPECT_EQ(folder.UI.messages.size(), 1u);
  EXPECT_EQ(form->Viewer->GetLines().GetCount(), 20);
}

TEST(MainFormOpen, KnownExtensionsSkipTheBinaryTest) {
  MainFormFolder folder("", "Lang=abc\n");
  auto form = folder.Show();
  for (const char* name : {"zeros.LOG", "zeros.Txt", "zeros.abc", "zeros.INI"}) {
    const std::string path = folder.Dir.Write(name, std::string(64, '\0'));
    form->OpenFile(path, orvel::teAuto);
    EXPECT_TRUE(TextShown(*form)) << name;
  }
  EXPECT_EQ(form->Viewer->GetSynLang(), u"");
  form->OpenFile(folder.Dir.File("zeros.abc"), orvel::teAuto);
  EXPECT_EQ(form->Viewer->GetSynLang(), u"Lang");
}

TEST(MainFormOpen, RecentRowIsRestoredAndTheListStaysWithinTen) {
  MainFormFolder folder;
  const std::string a = folder.Dir.Write("a.txt", NumberedLines(200));
  const std::string b = folder.Dir.Write("b.txt", NumberedLines(200));
  auto form = folder.Show();

  form->OpenFile(a, orvel::teAuto);
  form->Viewer->SetTopIndex(77);
  form->OpenFile(b, orvel::teAuto);
  EXPECT_EQ(form->Viewer->GetTopIndex(), 0);  // never seen: first row
  form->OpenFile(a, orvel::teAuto);
  EXPECT_EQ(form->Viewer->GetTopIndex(), 77);
  EXPECT_EQ(Status(*form), " Line 78 / 200");

  for (int i = 0; i < 11; ++i)
    form->OpenFile(folder.Dir.Write("f" + std::to_string(i) + ".txt", "x\n"), orvel::teAuto);
  form->CloseCurrentFile();
  ASSERT_EQ(form->GetRecentFiles().size(), 10u);
  EXPECT_EQ(form->GetRecentFiles().back(), folder.Dir.File("f10.txt") + "=0");
}

TEST(MainFormOpen, RefreshAndEncodingReopenAtTheFirstRow) {
  MainFormFolder folder;
  std::string korean;
  for (int i = 0; i < 100; ++i) korean += "\xC7\xD1\xB1\xDB line\r\n";  // "한글" in code page 949
  const std::string path = folder.Dir.Write("korean.txt", korean);
  auto form = folder.Show();
  form->OpenFile(path, orvel::teAuto);
  ASSERT_EQ(form->Viewer->GetLines().GetEncoding(), orvel::teAscii);
  EXPECT_EQ(std::u16string(form->Viewer->GetLines().Get(0)), u"한글 line");
  EXPECT_TRUE(form->miEncAscii->isChecked());

  form->Viewer->SetTopIndex(30);
  form->miEncUtf8->trigger();
  EXPECT_EQ(form->Viewer->GetLines().GetEncoding(), orvel::teUtf8);
  EXPECT_TRUE(form->miEncUtf8->isChecked());
  EXPECT_EQ(form->Viewer->GetTopIndex(), 0);
  EXPECT_EQ(Status(*form), " Line 1 / 100");
  EXPECT_EQ(form->GetRecentFiles().back(), path + "=30");

  form->Viewer->SetTopIndex(12);
  form->Refresh1->trigger();  // with detection again
  EXPECT_EQ(form->Viewer->GetLines().GetEncoding(), orvel::teAscii);
  EXPECT_TRUE(form->miEncAscii->isChecked());
  EXPECT_EQ(form->Viewer->GetTopIndex(), 0);
  EXPECT_EQ(form->GetRecentFiles().back(), path + "=12");
}

TEST(MainFormOpen, AHandMadeRecentSectionOfThousandsGivesItsNewestTen) {
  std::string recent = "[Recent]\r\n";
  for (int i = 0; i < 5000; ++i) recent += "/r" + std::to_string(i) + ".txt=" + std::to_string(i) + "\r\n";
  MainFormFolder folder(recent);
  auto form = folder.Show();
  ASSERT_EQ(form->GetRecentFiles().size(), 10u);
  EXPECT_EQ(form->GetRecentFiles().front(), "/r4990.txt=4990");
  form->close();
  EXPECT_EQ(folder.Settings().find("/r4989.txt"), std::string::npos);
  EXPECT_NE(folder.Settings().find("/r4999.txt=4999"), std::string::npos);
}

TEST(MainFormOpen, HexViewSwitchLoadsTheTextOnceAndKeepsTheHexRow) {
  MainFormFolder folder;
  const std::string path = folder.Dir.Write("data.bin", BinaryBytes(16 * 400));
  auto form = folder.Show();
  form->resize(500, 300);
  form->OpenFile(path, orvel::teAuto);
  form->HexViewer->SetTopIndex(25);

  form->HexView1->trigger();
  EXPECT_TRUE(TextShown(*form));
  EXPECT_GT(form->Viewer->GetLines().GetCount(), 0);
  EXPECT_EQ(form->Viewer->GetTopIndex(), 0);

  form->HexView1->trigger();
  EXPECT_FALSE(form->HexViewer->isHidden());
  EXPECT_EQ(form->HexViewer->GetTopIndex(), 25);
  EXPECT_EQ(Status(*form), " Line 26 / 400");

  // Refresh re-reads the hex view's file as well.
  form->Refresh1->trigger();
  EXPECT_EQ(form->HexViewer->GetFileName(), path);
}

TEST(MainFormOpen, OpenDialogOpensTheChosenFileAndCancelChangesNothing) {
  MainFormFolder folder;
  const std::string path = folder.Dir.Write("chosen.txt", "x\n");
  auto form = folder.Show();
  for (bool accept : {false, true}) {
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
      dialog->selectFile(QString::fromStdString(path));
      QDialog* box = dialog;  // accept() is public on QDialog
      accept ? box->accept() : box->reject();
    });
    form->ViewerDblClick();  // a double click on a viewer is Open
    EXPECT_EQ(form->GetFileName(), accept ? path : "") << accept;
  }
}

TEST(MainFormOpen, DroppedFilesOpenTheFirst) {
  MainFormFolder folder;
  const std::string a = folder.Dir.Write("one.txt", "1\n");
  const std::string b = folder.Dir.Write("two.txt", "2\n");
  auto form = folder.Show();
  form->ViewerDropFiles({a, b});
  EXPECT_EQ(form->GetFileName(), a);
  form->ViewerDropFiles({});
  EXPECT_EQ(form->GetFileName(), a);
}

// ---- Exit. -----------------------------------------------------------------

TEST(MainFormClose, WritesPlacementSwitchesAndRecentFiles) {
  MainFormFolder folder("; a comment that is lost\r\n[Style]\r\nWFontName=Serif\r\n");
  const std::string a = folder.Dir.Write("odd=name.txt", NumberedLines(100));
  {
    auto form = folder.Show("\"OrvelReader\" " + a);
    form->move(30, 60);
    form->resize(640, 480);
    form->Viewer->SetTopIndex(9);
    form->WordWrap1->trigger();
    form->close();
  }
  const std::string ini = folder.Settings();
  EXPECT_EQ(ini.find("comment"), std::string::npos);
  for (const char* line : {"WordWrap=1\r\n", "ShowLineNum=0\r\n", "BitmapFont=1\r\n", "Max=0\r\n", "Left=30\r\n",
                           "Top=60\r\n", "Width=640\r\n", "Height=480\r\n", "WFontName=Serif\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line;
  EXPECT_NE(ini.find("[Recent]\r\n" + a + "=9\r\n"), std::string::npos) << ini;

  // The next start finds the row again, "=" in the name notwithstanding.
  auto form = folder.Show("\"OrvelReader\" " + a);
  EXPECT_EQ(form->Viewer->GetTopIndex(), 9);
}

TEST(MainFormClose, TwoViewersOnOneSettingsFileKeepEachOthersRecentRows) {
  MainFormFolder folder("[Recent]\r\n/old/file=4\r\n");
  const std::string a = folder.Dir.Write("a.txt", NumberedLines(100));
  const std::string b = folder.Dir.Write("b.txt", NumberedLines(100));
  auto first = folder.Show("\"OrvelReader\" " + a);
  auto second = folder.Show("\"OrvelReader\" " + b);
  first->Viewer->SetTopIndex(11);
  second->Viewer->SetTopIndex(22);
  first->close();  // closed first: its row must survive the second's write
  second->close();
  const std::string ini = folder.Settings();
  EXPECT_NE(ini.find("[Recent]\r\n/old/file=4\r\n" + a + "=11\r\n" + b + "=22\r\n"), std::string::npos) << ini;
}

TEST(MainFormClose, WritesTheFindDialogsHistory) {
  MainFormFolder folder("[FindHistory]\r\n1=older\r\n");
  const std::string a = folder.Dir.Write("a.txt", "text\n");
  {
    auto form = folder.Show("\"OrvelReader\" " + a);
    TfFind* find = form->fFind;
    find->LoadHistory(form->GetIniFile());
    find->cbText->setEditText(QStringLiteral("새 말"));
    find->bFindClick();
    form->close();
  }
  const std::string ini = folder.Settings();
  EXPECT_NE(ini.find("[FindHistory]\r\n1=새 말\r\n2=older\r\n"), std::string::npos) << ini;
}

TEST(MainFormClose, MaximisedWindowKeepsItsStoredPlacement) {
  MainFormFolder folder("[Window]\r\nMax=1\r\nLeft=5\r\nTop=6\r\nWidth=300\r\nHeight=200\r\n");
  {
    auto form = folder.Show();
    EXPECT_TRUE(form->isMaximized());
    form->close();
  }
  const std::string ini = folder.Settings();
  for (const char* line : {"Max=1\r\n", "Left=5\r\n", "Top=6\r\n", "Width=300\r\n", "Height=200\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line;
}

TEST(MainFormClose, ReloadedSettingsApplyAndTheRecentCopyOnDiskNeverReturns) {
  MainFormFolder folder;
  const std::string a = folder.Dir.Write("a.txt", NumberedLines(50));
  auto form = folder.Show("\"OrvelReader\" " + a);
  folder.Dir.Write("OrvelReader.ini", "[Option]\r\nCheckUpdate=0\r\nTabWidth=2\r\n[Recent]\r\n/old.txt=3\r\n");
  form->ApplySettings(true);
  EXPECT_EQ(form->Viewer->GetTabWidth(), 2);
  EXPECT_FALSE(form->GetIniFile().SectionExists("Recent"));
  form->close();
  // At exit the file's [Recent] is merged, not taken back whole: an entry
  // written there by another (a second viewer) stays beside this one's.
  const std::string ini = folder.Settings();
  EXPECT_NE(ini.find("[Recent]\r\n/old.txt=3\r\n" + a + "=0\r\n"), std::string::npos) << ini;
}

TEST(MainFormClose, SettingsThatSwitchHighlightingOnHighlightNoMoreThanARefresh) {
  MainFormFolder folder("[Style]\r\nSynHighlighting=0\r\n");
  const std::string a = folder.Dir.Write("a.cpp", "int main() { return 0; }\n");
  auto form = folder.Show("\"OrvelReader\" " + a);
  ASSERT_FALSE(form->Viewer->GetEnableHighlighting());
  int runs = 0;
  form->Viewer->OnLongPass = [&](orvel::TOVSynTextViewer::TLongPass pass) {
    runs += pass == orvel::TOVSynTextViewer::TLongPass::Highlight;
    return std::make_unique<orvel::test::FakeProgress>();
  };
  // Switched on by the settings, then applied again with it on.
  int runsOf[2] = {};
  for (int& n : runsOf) {
    folder.Dir.Write("OrvelReader.ini", "[Option]\r\nCheckUpdate=0\r\n[Style]\r\nSynHighlighting=1\r\n");
    runs = 0;
    form->ApplySettings(true);
    EXPECT_TRUE(form->Viewer->GetEnableHighlighting());
    n = runs;
  }
  EXPECT_EQ(runsOf[0], runsOf[1]);
  EXPECT_NE(form->Viewer->GetLines().GetStyleID(0, 0), 0);
  form->Viewer->OnLongPass = nullptr;
}

TEST(MainFormClose, UnreadableSettingsOnReloadAreReportedAndKeepTheOldValues) {
  MainFormFolder folder("TabWidth=6\r\n");
  auto form = folder.Show();
  std::filesystem::remove(folder.Dir.File("OrvelReader.ini"));
  std::filesystem::create_directory(folder.Dir.File("OrvelReader.ini"));
  EXPECT_THROW(form->ApplySettings(true), orvel::EOrvelError);
  EXPECT_EQ(form->GetIniFile().ReadInteger("Option", "TabWidth", 0), 6);
  EXPECT_EQ(form->Viewer->GetTabWidth(), 6);
}

// ---- Menus and keys. -------------------------------------------------------

TEST(MainFormMenus, ViewMenuFollowsTheViewer) {
  MainFormFolder folder;
  const std::string text = folder.Dir.Write("t.txt", "text\n");
  const std::string bin = folder.Dir.Write("b.bin", BinaryBytes(64));
  auto form = folder.Show();
  auto openView = [&] { form->View1Click(); };

  openView();
  EXPECT_EQ(form->UseFont1->text().toStdU16String(), orvel::LoadStr(10));
  EXPECT_FALSE(form->miEncoding->menuAction()->isEnabled());
  form->UseFont1->trigger();
  openView();
  EXPECT_FALSE(form->Viewer->GetUseBitmapFont());
  EXPECT_EQ(form->UseFont1->text().toStdU16String(), orvel::LoadStr(11));

  form->OpenFile(text, orvel::teAuto);
  form->ShowLineNumber1->trigger();
  form->WordWrap1->trigger();
  openView();
  EXPECT_TRUE(form->miEncoding->menuAction()->isEnabled());
  EXPECT_TRUE(form->ShowLineNumber1->isChecked());
  EXPECT_TRUE(form->Viewer->GetWordWrap());
  EXPECT_TRUE(form->WordWrap1->isChecked());
  EXPECT_FALSE(form->HexView1->isChecked());

  form->OpenFile(bin, orvel::teAuto);
  openView();
  EXPECT_FALSE(form->miEncoding->menuAction()->isEnabled());
  EXPECT_TRUE(form->HexView1->isChecked());
}

TEST(MainFormMenus, SyntaxHighlightingMenuFromTheRegistry) {
  MainFormFolder folder("", "Lang=abc;ab\nR&D=rd\n\nlang=zz\n");
  const std::string path = folder.Dir.Write("x.ab", "a b\n");
  auto form = folder.Show();
  QList<QAction*> items = form->SynLangGroup->actions();
  ASSERT_EQ(items.size(), 5);  // None and the four lines
  EXPECT_EQ(items[1]->data().toString(), QStringLiteral("Lang"));
  EXPECT_EQ(items[2]->text(), QStringLiteral("R&&D"));  // shown as it is
  EXPECT_EQ(items[3]->data().toString(), QString());
  // The repeated name takes the first line's extensions.
  const auto& map = form->GetExtLangMap();
  EXPECT_NE(std::find(map.begin(), map.end(), u".abc=lang"), map.end());
  EXPECT_EQ(std::find(map.begin(), map.end(), u".zz=lang"), map.end());
  EXPECT_NE(std::find(map.begin(), map.end(), u".txt="), map.end());

  form->OpenFile(path, orvel::teAuto);
  EXPECT_EQ(form->Viewer->GetSynLang(), u"Lang");
  form->None1->setChecked(true);
  form->miSyntaxHighlightingClick();
  EXPECT_TRUE(items[1]->isChecked());

  items[2]->trigger();
  EXPECT_EQ(form->Viewer->GetSynLang(), u"R&D");
  items[3]->trigger();  // the blank line's item switches highlighting off
  EXPECT_EQ(form->Viewer->GetSynLang(), u"");
  form->miSyntaxHighlightingClick();
  EXPECT_TRUE(form->None1->isChecked());
}

// Another language chosen for a long C++ file, its highlighting stopped by
// the user: C++ stays, ticked in the menu and named in the status bar.
TEST(MainFormMenus, AStoppedLanguageChangeKeepsTheLanguageShown) {
  MainFormFolder folder;
  std::string text;
  for (int i = 0; i < 40000; ++i) text += i % 2 ? "int x = 1; /* c */\n" : "// comment\n";
  const std::string path = folder.Dir.Write("long.cpp", text);
  auto form = folder.Show();
  form->OpenFile(path, orvel::teAuto);
  ASSERT_EQ(form->Viewer->GetSynLang(), u"C++");
  const QString status = form->StatusPanel1->text(), caption = form->windowTitle();
  const int16_t id = form->Viewer->GetLines().GetStyleID(0, 0);
  ASSERT_NE(id, 0);
  QAction* cpp = nullptr;
  QAction* python = nullptr;
  for (QAction* item : form->SynLangGroup->actions()) {
    if (item->data().toString() == QStringLiteral("C++")) cpp = item;
    if (item->data().toString() == QStringLiteral("Python")) python = item;
  }
  ASSERT_TRUE(cpp && python);
  form->Viewer->OnLongPass = [](orvel::TOVSynTextViewer::TLongPass) {
    return std::make_unique<orvel::test::FakeProgress>(3);
  };
  python->trigger();
  EXPECT_EQ(form->Viewer->GetSynLang(), u"C++");
  EXPECT_TRUE(cpp->isChecked());
  EXPECT_FALSE(python->isChecked());
  EXPECT_EQ(form->StatusPanel1->text(), status);
  EXPECT_EQ(form->windowTitle(), caption);
  EXPECT_EQ(form->Viewer->GetLines().GetStyleID(0, 0), id);
  // A close asked for while the pass runs (the event loop runs under its
  // progress) is refused: it would empty the document under the pass.
  bool closed = true;
  form->Viewer->OnLongPass = [&](orvel::TOVSynTextViewer::TLongPass) {
    return std::make_unique<orvel::test::ProgressThatRuns>([&] { closed = form->close(); });
  };
  form->Viewer->RefreshStyle();
  EXPECT_FALSE(closed);
  EXPECT_EQ(form->GetFileName(), path);
  // Not stopped, Python takes over.
  form->Viewer->OnLongPass = nullptr;
  python->trigger();
  EXPECT_EQ(form->Viewer->GetSynLang(), u"Python");
  EXPECT_TRUE(python->isChecked());
  EXPECT_NE(form->StatusPanel1->text(), status);
}

TEST(MainFormMenus, CtrlKeysScrollAndEscapeFollowsTheSetting) {
  MainFormFolder folder("ESC=2\r\n");
  const std::string path = folder.Dir.Write("long.txt", NumberedLines(500));
  auto form = folder.Show();
  form->OpenFile(path, orvel::teAuto);
  auto* v = form->Viewer;
  form->ViewerKeyDown(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(v->GetTopIndex(), 5);
  form->ViewerKeyDown(Qt::Key_Up, Qt::ControlModifier);
  form->ViewerKeyDown(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(v->GetTopIndex(), 0);
  form->ViewerKeyDown(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(v->GetTopIndex(), v->GetRowCount() - v->GetPageRows() + 1);

  form->ViewerKeyDown(Qt::Key_Escape, Qt::ShiftModifier);
  EXPECT_TRUE(form->isVisible());
  form->ViewerKeyDown(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(form->isVisible());  // closed, and the settings were written
  EXPECT_NE(folder.Settings().find(path + "="), std::string::npos);
}

}  // namespace
