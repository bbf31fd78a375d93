#include "viewer/app/RecentEncoding.h"

#include <algorithm>

namespace orvel {
namespace {

// A line is path=number; paths may hold '=', the number follows the last.
std::string_view PathOf(std::string_view line) {
  const size_t eq = line.rfind('=');
  return eq == std::string_view::npos ? std::string_view() : line.substr(0, eq);
}

TOVTextEncoding EncodingOf(std::string_view line) {
  const size_t eq = line.rfind('=');
  const std::string_view value = eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
  if (value == "1") return teAscii;
  if (value == "2") return teUnicode;
  if (value == "3") return teUtf8;
  return teAuto;
}

TRecentEncodings::const_iterator Find(const TRecentEncodings& encodings, std::string_view path) {
  return std::find_if(encodings.begin(), encodings.end(), [&](const std::string& line) {
    return line.find('=') != std::string::npos && PathOf(line) == path;
  });
}

}  // namespace

TOVTextEncoding RememberedEncoding(const TRecentEncodings& encodings, std::string_view path) {
  const auto it = Find(encodings, path);
  return it == encodings.end() ? teAuto : EncodingOf(*it);
}

void RememberEncoding(TRecentEncodings& encodings, std::string_view path, TOVTextEncoding encoding) {
  std::string line = std::string(path) + "=" + std::to_string(int(encoding));
  const auto it = Find(encodings, path);
  if (it == encodings.end()) encodings.push_back(std::move(line));
  else encodings[size_t(it - encodings.begin())] = std::move(line);
}

TRecentEncodings MergeRecentEncodings(const TRecentEncodings& onDisk, const TRecentEncodings& atStart,
                                      const TRecentEncodings& now, const TRecentFiles& recentFiles) {
  auto contains = [](const TRecentEncodings& list, const std::string& line) {
    return std::find(list.begin(), list.end(), line) != list.end();
  };
  TRecentEncodings merged;
  auto add = [&](const std::string& line) {
    const std::string_view path = PathOf(line);
    const bool recent = std::any_of(recentFiles.begin(), recentFiles.end(),
                                    [&](const std::string& entry) { return RecentPath(entry) == path; });
    if (recent && EncodingOf(line) != teAuto) RememberEncoding(merged, path, EncodingOf(line));
  };
  for (const std::string& line : onDisk) {
    // As this viewer read it but no longer in its list: dropped or changed
    // here.
    if (!contains(atStart, line) || contains(now, line)) add(line);
  }
  // This viewer's changes, over whatever another viewer wrote for the file.
  for (const std::string& line : now)
    if (!contains(atStart, line)) add(line);
  return merged;
}

}  // namespace orvel
