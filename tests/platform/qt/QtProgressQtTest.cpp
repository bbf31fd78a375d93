// The progress dialog of a long task, as the window shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QThread>
#include <QWidget>

#include "platform/qt/QtProgress.h"

namespace orvel {

TEST(QtProgress, ShowsAfterHalfASecondTitledAsItsWindowAndStopsOnCancel) {
  QWidget window;
  window.setWindowTitle(QStringLiteral("notes.txt - OrvelReader"));
  window.show();
  TQtProgress progress(&window, QStringLiteral("Loading notes.txt"));
  EXPECT_TRUE(progress.Report(1, 10));
  EXPECT_TRUE(window.findChildren<QProgressDialog*>().isEmpty()) << "nothing for a short task";
  QThread::msleep(600);
  EXPECT_TRUE(progress.Report(5, 10));
  const auto dialogs = window.findChildren<QProgressDialog*>();
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_EQ(dialogs[0]->windowTitle(), window.windowTitle());
  EXPECT_EQ(dialogs[0]->labelText(), QStringLiteral("Loading notes.txt"));
  EXPECT_EQ(dialogs[0]->value(), dialogs[0]->maximum() / 2);
  dialogs[0]->cancel();
  QThread::msleep(60);  // the dialog is looked at a few times a second
  EXPECT_FALSE(progress.Report(6, 10));
  EXPECT_FALSE(progress.Report(7, 10)) << "a stopped task stays stopped";
}

}  // namespace orvel
