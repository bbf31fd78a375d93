#include "viewer/app/qt/QtApplication.h"

#include <QMessageBox>

#include "viewer/app/FileOpening.h"

TOrvelApplication::TOrvelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TOrvelApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowException(&e);
  } catch (...) {
    ShowException(nullptr);
  }
  return false;
}

void ShowException(const std::exception* e) {
  const QString text = e ? QString::fromUtf8(e->what()) : QString();
  QMessageBox box(QMessageBox::Critical, QString::fromUtf16(orvel::kAppTitle), text, QMessageBox::Ok);
  box.exec();
}
