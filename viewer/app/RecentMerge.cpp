#include "viewer/app/RecentMerge.h"

#include <algorithm>
#include <set>

#include "viewer/app/SettingKeys.h"

namespace orvel {

TRecentFiles MergeRecentFiles(const TRecentFiles& onDisk, const TRecentFiles& atStart, const TRecentFiles& now) {
  auto contains = [](const TRecentFiles& list, const std::string& line) {
    return std::find(list.begin(), list.end(), line) != list.end();
  };
  TRecentFiles changed;
  std::set<std::string> changedPaths;
  for (const std::string& line : now) {
    if (contains(atStart, line)) continue;
    changed.push_back(line);
    changedPaths.insert(RecentPath(line));
  }
  TRecentFiles merged;
  for (const std::string& line : onDisk) {
    if (changedPaths.count(RecentPath(line))) continue;
    // Still as this viewer read it, but no longer in its list: dropped here.
    if (contains(atStart, line) && !contains(now, line)) continue;
    merged.push_back(line);
  }
  merged.insert(merged.end(), changed.begin(), changed.end());
  if (merged.size() > size_t(settings::kMaxRecent)) merged.erase(merged.begin(), merged.end() - settings::kMaxRecent);
  return merged;
}

}  // namespace orvel
