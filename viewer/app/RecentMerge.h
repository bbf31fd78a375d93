#pragma once
// Two viewers share one settings file, and each writes its recent list at
// exit: the one closed last would wipe out the rows of the other. Before
// writing, a viewer merges its list into the file's.
#include "viewer/app/FileOpening.h"

namespace orvel {

// The list to write: onDisk (the file's [Recent] now) without the entries
// this viewer changed since atStart (its list when it read the file), then
// this viewer's changed entries (new rows, new files) in their order; an
// entry this viewer dropped goes unless another viewer wrote it anew. The
// newest settings::kMaxRecent entries are kept.
TRecentFiles MergeRecentFiles(const TRecentFiles& onDisk, const TRecentFiles& atStart, const TRecentFiles& now);

}  // namespace orvel
