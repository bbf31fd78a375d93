#pragma once
// The viewer's application object: an exception that reaches the event loop
// is shown in a message box, and the program goes on.
#include <QApplication>
#include <exception>

class TOrvelApplication : public QApplication {
  Q_OBJECT
 public:
  TOrvelApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// The exception display: the message of e (an empty one when e is null, for
// anything thrown that is not a std::exception), with the program's title.
void ShowException(const std::exception* e);
