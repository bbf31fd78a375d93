// The menu tree, the window switches, the Help menu's links and the update
// check started from it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>
#include <chrono>
#include <thread>

#include "app/qt/MainFormSupport.h"
#include "viewer/app/CheckerLaunch.h"
#include "viewer/app/qt/WebLinks.h"

namespace {

using orvel::DonationUrl;
using orvel::HomepageUrl;
using orvel::MailUrl;
using orvel::TMainForm;
using orvel::test::MainFormFolder;

// Receives what the program asks the desktop to open.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  UrlCatcher() {
    for (const char* scheme : {"file", "http", "https", "mailto"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
  }
  ~UrlCatcher() override {
    for (const char* scheme : {"file", "http", "https", "mailto"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  QList<QUrl> Opened;

 public slots:
  void Open(const QUrl& url) { Opened << url; }
};

struct TRow {
  QAction* Item;
  const char* Caption;  // "-" for a separator
  const char* Shortcut;
};

void ExpectMenu(const char* name, const QMenu* menu, const std::vector<TRow>& rows) {
  const QList<QAction*> items = menu->actions();
  ASSERT_EQ(items.size(), qsizetype(rows.size())) << name;
  for (size_t i = 0; i < rows.size(); ++i) {
    const TRow& row = rows[i];
    QAction* item = items[qsizetype(i)];
    const std::string where = std::string(name) + " item " + std::to_string(i) + " " + row.Caption;
    EXPECT_EQ(item, row.Item) << where;
    EXPECT_EQ(item->isSeparator() ? "-" : item->text().toStdString(), row.Caption) << where;
    EXPECT_EQ(item->shortcut().toString().toStdString(), row.Shortcut) << where;
  }
}

// ---- The menu tree. --------------------------------------------------------

TEST(MainMenus, TreeHasEveryItemCaptionShortcutAndSeparatorInOrder) {
  MainFormFolder folder;
  auto form = folder.Show();
  TMainForm& f = *form;
  const QList<QAction*> bar = f.menuBar()->actions();
  const QList<QAction*> menus = {f.miFile->menuAction(), f.Edit1->menuAction(), f.View1->menuAction(),
                                 f.Tools1->menuAction(), f.Help1->menuAction()};
  EXPECT_EQ(bar, menus);
  std::vector<std::string> titles;
  for (QAction* menu : bar) titles.push_back(menu->text().toStdString());
  EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&View", "&Tools", "&Help"}));

  // Submenus are rows of their own menu; their items belong to the
  // features that fill them.
  const std::vector<std::pair<const char*, std::pair<QMenu*, std::vector<TRow>>>> tree = {
      {"File",
       {f.miFile,
        {{f.Open1, "&Open", "Ctrl+O"},
         {f.miEditWith->menuAction(), "&Edit With", ""},
         {f.Close1, "&Close", "Ctrl+F4"},
         {f.N1, "-", ""},
         {f.SaveasHTML1, "Save as &HTML", "Alt+M"},
         {f.N6, "-", ""},
         {f.Refresh1, "&Refresh", "F5"},
         {f.N2, "-", ""},
         {f.Exit1, "E&xit", "Alt+X"}}}},
      {"Edit",
       {f.Edit1,
        {{f.Copy1, "&Copy", "Ctrl+C"},
         {f.CopyAll1, "Copy &All", "Ctrl+A"},
         {f.N3, "-", ""},
         {f.GotoLine1, "&Go to Line", "Alt+G"},
         {f.N4, "-", ""},
         {f.ToggleBookmarks1->menuAction(), "&Toggle Bookmarks", ""},
         {f.GotoBookmarks1->menuAction(), "Goto &Bookmarks", ""},
         {f.ShowBookmarks1, "&Show Bookmarks", "B"},
         {f.N7, "-", ""},
         {f.Find1, "&Find", "Ctrl+F"},
         {f.FindNext1, "Find &Next", "F3"}}}},
      {"View",
       {f.View1,
        {{f.WordWrap1, "&Word Wrap", "Ctrl+W"},
         {f.ShowLineNumber1, "&Show Line Number", "Ctrl+S"},
         {f.UseFont1, "&Use Bitmap Font", "Ctrl+B"},
         {f.N11, "-", ""},
         {f.AutoScroll1->menuAction(), "&Auto Scroll", ""},
         {f.N12, "-", ""},
         {f.HexView1, "Hex View", "Ctrl+H"},
         {f.FollowFile1, "&Follow File", "Ctrl+L"},
         {f.miEncoding->menuAction(), "Encoding", ""},
         {f.N10, "-", ""},
         {f.WindowOpacity1, "Transparent Window", ""},
         {f.miAlwaysOnTop, "Always On Top", "Ctrl+T"},
         {f.N18, "-", ""},
         {f.miSyntaxHighlighting->menuAction(), "Syntax Highlighting", ""}}}},
      {"Tools",
       {f.Tools1,
        {{f.miAllOpenFiles, "Show All Open Files", "Ctrl+Q"},
         {f.N9, "-", ""},
         {f.ClearRecentFiels1, "Clear &Recent Files", ""},
         {f.ClearFindHistory1, "Clear &Find History", ""},
         {f.N14, "-", ""},
         {f.Options1, "&Options...", ""}}}},
      {"Help",
       {f.Help1,
        {{f.HowtoAddLanguage1, "How to Add Language", ""},
         {f.Shortcuts1, "Shortcuts", ""},
         {f.N16, "-", ""},
         {f.VisitHomepage1, "Homepage", ""},
         {f.SendEmail1, "Send Email", ""},
         {f.N17, "-", ""},
         {f.miCheckUpdate, "Check Update", ""},
         {f.miDonation, "Donation", ""},
         {f.N15, "-", ""},
         {f.About1, "&About...", ""}}}},
      {"Popup",
       {f.PopupMenu1,
        {{f.Copy2, "&Copy", ""},
         {f.CopyAll2, "Copy &All", ""},
         {f.N8, "-", ""},
         {f.Open2, "&Open", ""},
         {f.Close2, "Clo&se", ""}}}},
  };
  for (const auto& [name, menu] : tree) ExpectMenu(name, menu.first, menu.second);

  // Always On Top shows its state, Transparent Window does not.
  EXPECT_TRUE(f.miAlwaysOnTop->isCheckable());
  EXPECT_FALSE(f.WindowOpacity1->isCheckable());
  // Every Tools item works.
  for (QAction* item : {f.miAllOpenFiles, f.ClearRecentFiels1, f.ClearFindHistory1, f.Options1})
    EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
}

// ---- Window switches. ------------------------------------------------------

TEST(MainSwitches, EachSwitchTwiceReturnsToTheStart) {
  MainFormFolder folder;
  auto form = folder.Show();
  const QPoint place = form->pos();
  const QSize size = form->size();

  form->WindowOpacity1->trigger();
  EXPECT_DOUBLE_EQ(form->windowOpacity(), 220.0 / 255.0);
  EXPECT_FALSE(form->WindowOpacity1->isChecked());
  form->WindowOpacity1->trigger();
  EXPECT_DOUBLE_EQ(form->windowOpacity(), 1.0);

  form->miAlwaysOnTop->trigger();
  EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(form->miAlwaysOnTop->isChecked());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->pos(), place);
  EXPECT_EQ(form->size(), size);
  form->miAlwaysOnTop->trigger();
  EXPECT_FALSE(form->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(form->miAlwaysOnTop->isChecked());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->pos(), place);
  EXPECT_EQ(form->size(), size);
}

// ---- Help links. -----------------------------------------------------------

TEST(MainHelp, HelpPagesAndLinksOpenOnTheDesktop) {
  MainFormFolder folder;
  auto form = folder.Show();
  UrlCatcher catcher;
  const std::vector<std::pair<QAction*, QUrl>> cases = {
      {form->HowtoAddLanguage1, QUrl::fromLocalFile(QString::fromStdString(folder.Dir.File("help/addlang_en.htm")))},
      {form->Shortcuts1, QUrl::fromLocalFile(QString::fromStdString(folder.Dir.File("help/shortcut_en.htm")))},
      {form->VisitHomepage1, HomepageUrl()},
      {form->SendEmail1, MailUrl()},
      {form->miDonation, DonationUrl(HomepageUrl())},
  };
  for (const auto& [item, url] : cases) {
    catcher.Opened.clear();
    EXPECT_EQ(item->isEnabled(), !url.isEmpty()) << item->text().toStdString();
    if (!item->isEnabled()) continue;
    item->trigger();
    EXPECT_EQ(catcher.Opened, QList<QUrl>{url}) << item->text().toStdString();
  }
  EXPECT_EQ(MailUrl().scheme(), QStringLiteral("mailto"));
}

TEST(MainHelp, BothHelpPagesShip) {
  const std::string bin = std::getenv("ORVEL_BIN_DIR");
  for (const char* page : {"help/shortcut_en.htm", "help/addlang_en.htm"})
    EXPECT_TRUE(std::filesystem::is_regular_file(bin + "/" + page)) << page;
}

TEST(MainHelp, DonationPageIsOnTheHomepagesHost) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"https://example.org/", "https://example.org/index.html?page=donation"},
      {"http://example.org:8080/reader/home.html?lang=ko#top", "http://example.org:8080/index.html?page=donation"},
      {"", ""},
      {"not a link", ""},
  };
  for (const auto& [homepage, page] : cases)
    EXPECT_EQ(DonationUrl(QUrl(QString::fromUtf8(homepage))).toString().toStdString(), page) << homepage;
}

// ---- Check Update. ---------------------------------------------------------

// Check Update starts renewscout beside the viewer with the switch that
// makes it also report that nothing newer exists. A build without an
// update host has no server to ask and shows the item disabled; the
// handler itself still starts the checker.
TEST(MainHelp, CheckUpdateStartsTheCheckerWithItsMessagesOn) {
  MainFormFolder folder;
  const std::string checker =
      folder.Dir.Write("renewscout", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
  std::filesystem::permissions(checker, std::filesystem::perms::owner_all);
  auto form = folder.Show();
  EXPECT_EQ(form->miCheckUpdate->isEnabled(), orvel::CheckerHasUpdateHost());

  form->miCheckUpdateClick();
  const std::string argsFile = checker + ".args";
  QElapsedTimer waited;
  waited.start();
  while (!std::filesystem::exists(argsFile) && waited.elapsed() < 20000)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(argsFile);
  std::vector<std::string> args;
  for (std::string line; std::getline(in, line);) args.push_back(line);
  const std::u16string url = orvel::CheckerUpdateURL();
  EXPECT_EQ(args,
            (std::vector<std::string>{"OrvelReader", "200712211200", "1.0.2.448",
                                      QString::fromStdU16String(url).toStdString(), "English", "showupdatemsg"}));
}

}  // namespace

#include "MainMenusQtTest.moc"
