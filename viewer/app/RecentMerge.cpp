#include "viewer/app/RecentMerge.h"

#include <algorithm>
#include <set>

#include "viewer/app/SettingKeys.h"

namespace orvel {

TRecentFiles MergeRecentFiles(const TRecentFiles& OnDisk, const TRecentFiles& AtStart, const TRecentFiles& Now) {
  auto contains = [](const TRecentFiles& list, const std::string& line) {
    return std::find(list.begin(), list.end(), line) != list.end();
  };
  TRecentFiles changed;
  std::set<std::string> changedPaths;
  for (const std::string& line : Now) {
    if (contains(AtStart, line)) continue;
    changed.push_back(line);
    changedPaths.insert(RecentPath(line));
  }
  TRecentFiles merged;
  for (const std::string& line : OnDisk) {
    if (changedPaths.count(RecentPath(line))) continue;
    // Still as this viewer read it, but no longer in its list: dropped here.
    if (contains(AtStart, line) && !contains(Now, line)) continue;
    merged.push_back(line);
  }
  merged.insert(merged.end(), changed.begin(), changed.end());
  if (merged.size() > size_t(settings::kMaxRecent))
    merged.erase(merged.begin(), merged.end() - settings::kMaxRecent);
  return merged;
}

}  // namespace orvel
