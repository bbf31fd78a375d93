#include "platform/qt/QtPlatformUI.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>

#include "platform/qt/QtWide.h"

namespace orvel {
namespace {

QMessageBox::Icon ToQIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

bool QtPlatformUI::AskYesNo(std::u16string_view text, std::u16string_view caption, MsgIcon icon) {
  QMessageBox box(ToQIcon(icon), ToQ(caption), ToQ(text), QMessageBox::Yes | QMessageBox::No,
                  QApplication::activeWindow());
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

void QtPlatformUI::ShowMessage(std::u16string_view text, std::u16string_view caption, MsgIcon icon) {
  QMessageBox box(ToQIcon(icon), ToQ(caption), ToQ(text), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void QtPlatformUI::BeginBusy() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
void QtPlatformUI::EndBusy() { QApplication::restoreOverrideCursor(); }

}  // namespace orvel
