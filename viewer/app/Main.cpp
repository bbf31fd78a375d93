#include "viewer/app/Main.h"

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("OrvelReader 1.0 RC1"));
  resize(800, 600);
}
