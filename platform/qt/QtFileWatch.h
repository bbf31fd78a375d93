#pragma once
// IFileWatch on Qt: QFileSystemWatcher on the file and on its folder, and a
// timer that looks every fallbackMs in case no event comes.
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include "platform/FileWatch.h"

namespace orvel {

class QtFileWatch : public QObject, public IFileWatch {
  Q_OBJECT

 public:
  explicit QtFileWatch(int fallbackMs = 500, QObject* parent = nullptr);
  void Watch(const std::string& path) override;
  void Stop() override;

 private:
  void Changed();

  QFileSystemWatcher FWatcher;
  QTimer FTimer;
  QString FPath;
};

}  // namespace orvel
