#include "platform/qt/QtFileWatch.h"

#include <QFile>
#include <QFileInfo>

namespace orvel {

QtFileWatch::QtFileWatch(int fallbackMs, QObject* parent) : QObject(parent) {
  FTimer.setInterval(fallbackMs);
  connect(&FTimer, &QTimer::timeout, this, &QtFileWatch::Changed);
  connect(&FWatcher, &QFileSystemWatcher::fileChanged, this, &QtFileWatch::Changed);
  connect(&FWatcher, &QFileSystemWatcher::directoryChanged, this, &QtFileWatch::Changed);
}

void QtFileWatch::Watch(const std::string& path) {
  Stop();
  FPath = QFile::decodeName(path.c_str());
  FWatcher.addPath(FPath);
  FWatcher.addPath(QFileInfo(FPath).absolutePath());
  FTimer.start();
}

void QtFileWatch::Stop() {
  FTimer.stop();
  const QStringList watched = FWatcher.files() + FWatcher.directories();
  if (!watched.isEmpty()) FWatcher.removePaths(watched);
  FPath.clear();
}

void QtFileWatch::Changed() {
  // A file that was replaced is no longer watched by its path: watch the
  // new one (a no-op while it is still watched).
  if (!FPath.isEmpty() && !FWatcher.files().contains(FPath) && QFileInfo::exists(FPath)) FWatcher.addPath(FPath);
  if (OnChange) OnChange();
}

}  // namespace orvel
