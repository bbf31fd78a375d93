#pragma once
// The application object of both programs: an exception that reaches the
// event loop is shown in a message box with the program's title, and the
// program goes on.
#include <QApplication>
#include <exception>
#include <string>
#include <string_view>

namespace orvel {

class TOrvelApplication : public QApplication {
 public:
  TOrvelApplication(int& argc, char** argv, std::u16string_view title);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  std::u16string FTitle;
};

// The exception display: the message of e (an empty one when e is null, for
// anything thrown that is not a std::exception), with the given title.
void ShowException(const std::exception* e, std::u16string_view title);

}  // namespace orvel
