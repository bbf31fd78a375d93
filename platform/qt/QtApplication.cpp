#include "platform/qt/QtApplication.h"

#include <QMessageBox>

#include "platform/qt/QtWide.h"

namespace orvel {

TOrvelApplication::TOrvelApplication(int& argc, char** argv, std::u16string_view title)
    : QApplication(argc, argv), FTitle(title) {}

bool TOrvelApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowException(&e, FTitle);
  } catch (...) {
    ShowException(nullptr, FTitle);
  }
  return false;
}

void ShowException(const std::exception* e, std::u16string_view title) {
  const QString text = e ? QString::fromUtf8(e->what()) : QString();
  QMessageBox box(QMessageBox::Critical, ToQ(title), text, QMessageBox::Ok);
  box.exec();
}

}  // namespace orvel
