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

TOVTextEncoding RememberedEncoding(const TRecentEncodings& Encodings, std::string_view Path) {
  const auto it = Find(Encodings, Path);
  return it == Encodings.end() ? teAuto : EncodingOf(*it);
}

void RememberEncoding(TRecentEncodings& Encodings, std::string_view Path, TOVTextEncoding Encoding) {
  std::string line = std::string(Path) + "=" + std::to_string(int(Encoding));
  const auto it = Find(Encodings, Path);
  if (it == Encodings.end()) Encodings.push_back(std::move(line));
  else Encodings[size_t(it - Encodings.begin())] = std::move(line);
}

TRecentEncodings MergeRecentEncodings(const TRecentEncodings& OnDisk, const TRecentEncodings& AtStart,
                                      const TRecentEncodings& Now, const TRecentFiles& Recent) {
  auto contains = [](const TRecentEncodings& list, const std::string& line) {
    return std::find(list.begin(), list.end(), line) != list.end();
  };
  TRecentEncodings merged;
  auto add = [&](const std::string& line) {
    const std::string_view path = PathOf(line);
    const bool recent = std::any_of(Recent.begin(), Recent.end(),
                                    [&](const std::string& entry) { return RecentPath(entry) == path; });
    if (recent && EncodingOf(line) != teAuto) RememberEncoding(merged, path, EncodingOf(line));
  };
  for (const std::string& line : OnDisk) {
    // As this viewer read it but no longer in its list: dropped or changed
    // here.
    if (!contains(AtStart, line) || contains(Now, line)) add(line);
  }
  // This viewer's changes, over whatever another viewer wrote for the file.
  for (const std::string& line : Now)
    if (!contains(AtStart, line)) add(line);
  return merged;
}

}  // namespace orvel
