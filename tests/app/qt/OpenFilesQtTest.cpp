// The Files dialog with its requests recorded instead of sent, and Show All
// Open Files when no other viewer shows a file.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "app/qt/MainFormSupport.h"
#include "platform/StringTable.h"
#include "viewer/app/qt/OpenFiles.h"

namespace {

using namespace orvel;
using orvel::test::MainFormFolder;

struct TSent {
  int64_t Pid;
  std::string Request;  // as the line it would be
  bool operator==(const TSent&) const = default;
};

// The dialog over a shown main window, listing files a, b, c of viewers
// 101, 102, 103, its requests recorded in Sent.
struct TDialogFixture {
  MainFormFolder Folder;
  std::unique_ptr<TMainForm> Form = Folder.Show();
  TfOpenFiles Dialog{Form.get(), {{u"a.txt", 101}, {u"b.txt", 102}, {u"c.txt", 103}}};
  std::vector<TSent> Sent;

  TDialogFixture() {
    Dialog.Send = [this](int64_t pid, const TInstanceRequest& request) {
      std::string line = FormatInstanceRequest(request);
      line.pop_back();
      Sent.push_back({pid, line});
    };
    Dialog.show();
    QApplication::processEvents();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < Dialog.lvWindows->topLevelItemCount(); ++i)
      names.push_back(Dialog.lvWindows->topLevelItem(i)->text(0).toStdString());
    return names;
  }
  int Current() const { return Dialog.lvWindows->indexOfTopLevelItem(Dialog.lvWindows->currentItem()); }
  void Key(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(Dialog.lvWindows, &press);
  }
};

TEST(OpenFilesDialog, LooksAsItShould) {
  TDialogFixture f;
  EXPECT_EQ(f.Dialog.windowTitle().toStdString(), "Files");
  EXPECT_TRUE(f.Dialog.windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(f.Dialog.minimumSize(), QSize(345, 150));
  EXPECT_EQ(f.Dialog.lvWindows->headerItem()->text(0).toStdString(), "Filename");
  EXPECT_EQ(f.Dialog.lvWindows->columnWidth(0), 320);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
  EXPECT_EQ(f.Current(), 0);  // the first is selected on showing
  const std::vector<std::pair<QPushButton*, const char*>> buttons{{f.Dialog.btnBringToTop, "&Bring to Top"},
                                                                  {f.Dialog.btnCasecade, "Casca&de"},
                                                                  {f.Dialog.btnClose, "&Close"},
                                                                  {f.Dialog.btnCloseAll, "Close &All"}};
  int left = -1;
  for (const auto& [button, text] : buttons) {
    EXPECT_EQ(button->text().toStdString(), text);
    // In a row from the left along the bottom.
    EXPECT_GT(button->x(), left);
    EXPECT_GT(button->y(), f.Dialog.lvWindows->geometry().bottom());
    left = button->x();
  }
  EXPECT_LT(f.Dialog.btnBringToTop->x(), 20);
  // Anchored to the bottom left when the dialog grows.
  f.Dialog.resize(600, 400);
  QApplication::processEvents();
  EXPECT_LT(f.Dialog.btnBringToTop->x(), 20);
  EXPECT_GT(f.Dialog.btnBringToTop->y(), 400 - 60);
}

TEST(OpenFilesDialog, BringToTopAsksTheFocusedViewerByButtonKeyOrDoubleClick) {
  TDialogFixture f;
  f.Dialog.btnBringToTop->click();
  f.Dialog.lvWindows->setCurrentItem(f.Dialog.lvWindows->topLevelItem(1));
  f.Key(Qt::Key_Return);
  emit f.Dialog.lvWindows->itemDoubleClicked(f.Dialog.lvWindows->topLevelItem(2), 0);
  f.Dialog.lvWindows->setCurrentItem(f.Dialog.lvWindows->topLevelItem(2));
  f.Key(Qt::Key_Enter);
  EXPECT_EQ(f.Sent, (std::vector<TSent>{{101, "raise"}, {102, "raise"}, {102, "raise"}, {103, "raise"}}));
  EXPECT_TRUE(f.Dialog.isVisible());
}

TEST(OpenFilesDialog, CloseSelectsTheNextOrTheLastAndCloseAllKeepsTheDialog) {
  TDialogFixture f;
  f.Dialog.lvWindows->setCurrentItem(f.Dialog.lvWindows->topLevelItem(1));
  f.Dialog.btnClose->click();  // b: c moves up into its place
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"a.txt", "c.txt"}));
  EXPECT_EQ(f.Current(), 1);
  f.Key(Qt::Key_Delete);  // c, the last: a is now the last
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"a.txt"}));
  EXPECT_EQ(f.Current(), 0);
  f.Dialog.btnClose->click();
  EXPECT_TRUE(f.Names().empty());
  EXPECT_EQ(f.Dialog.lvWindows->currentItem(), nullptr);
  f.Dialog.btnClose->click();  // nothing left: nothing sent
  EXPECT_EQ(f.Sent, (std::vector<TSent>{{102, "close"}, {103, "close"}, {101, "close"}}));

  TDialogFixture all;
  all.Dialog.btnCloseAll->click();
  EXPECT_EQ(all.Sent, (std::vector<TSent>{{101, "close"}, {102, "close"}, {103, "close"}}));
  EXPECT_TRUE(all.Names().empty());
  EXPECT_TRUE(all.Dialog.isVisible());
}

TEST(OpenFilesDialog, CascadePlacesTheListedFromTenByThirtyAndThisWindowLast) {
  TDialogFixture f;
  f.Dialog.btnCasecade->click();
  EXPECT_EQ(f.Sent, (std::vector<TSent>{{101, "move 10 10"},
                                        {101, "raise"},
                                        {102, "move 40 40"},
                                        {102, "raise"},
                                        {103, "move 70 70"},
                                        {103, "raise"}}));
  EXPECT_EQ(f.Form->frameGeometry().topLeft(), QPoint(100, 100));
  EXPECT_EQ(f.Names().size(), 3u);
}

TEST(OpenFilesDialog, EscapeCloses) {
  TDialogFixture f;
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(f.Dialog.lvWindows, &escape);
  EXPECT_FALSE(f.Dialog.isVisible());
}

TEST(ShowAllOpenFiles, WithNoOtherViewerShowingAFileSaysSo) {
  MainFormFolder folder;
  auto form = folder.Show();
  EXPECT_TRUE(form->miAllOpenFiles->isEnabled());
  form->miAllOpenFiles->trigger();
  ASSERT_EQ(folder.UI.messages.size(), 1u);
  EXPECT_EQ(folder.UI.messages[0].text, LoadStr(22));
  EXPECT_EQ(folder.UI.messages[0].caption, u"OrvelReader");
  EXPECT_EQ(folder.UI.messages[0].icon, MsgIcon::Information);
}

}  // namespace
