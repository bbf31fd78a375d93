#include "platform/qt/DroppedFiles.h"

#include <QFile>
#include <QUrl>

namespace orvel {

std::vector<std::string> DroppedLocalPaths(const QMimeData& mime) {
  std::vector<std::string> paths;
  for (const QUrl& url : mime.urls()) {
    const QString path = url.toLocalFile();
    if (!path.isEmpty()) paths.push_back(QFile::encodeName(path).toStdString());
  }
  return paths;
}

}  // namespace orvel
