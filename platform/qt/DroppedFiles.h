#pragma once
// The files a drag and drop names, as both viewers hand them on.
#include <QMimeData>
#include <string>
#include <vector>

namespace orvel {

// The local files among the drop's addresses, in their order, as 8-bit
// paths (QFile::encodeName: UTF-8 on Linux); other addresses are left out.
std::vector<std::string> DroppedLocalPaths(const QMimeData& mime);

}  // namespace orvel
