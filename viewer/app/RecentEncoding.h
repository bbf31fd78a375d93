#pragma once
// The encoding the user picked from the Encoding menu for a file, kept for
// the files of the recent list and used when the file is opened again. It
// lives in a section of its own, [RecentEncoding], one "path=encoding
// number" line per file, so that the recent list keeps the form every
// reader of the settings file knows, and a reader that knows nothing of
// this section just keeps it.
#include <string>
#include <string_view>
#include <vector>

#include "viewer/app/FileOpening.h"
#include "viewer/document/Ovstrings.h"

namespace orvel {

inline constexpr const char* kRecentEncodingSection = "RecentEncoding";

using TRecentEncodings = std::vector<std::string>;

// The encoding stored for path (paths compare exactly), or teAuto when
// there is none or its value is not 1, 2 or 3.
TOVTextEncoding RememberedEncoding(const TRecentEncodings& encodings, std::string_view path);
// Stores (or replaces) the encoding of path.
void RememberEncoding(TRecentEncodings& encodings, std::string_view path, TOVTextEncoding encoding);

// What to write at exit. Another viewer may have written the section
// since this one read it (atStart), so the section on disk now (onDisk) is
// the base: without the entries this viewer dropped (cleared) or changed,
// then with this viewer's changed entries; only the files of the recent
// list keep theirs.
TRecentEncodings MergeRecentEncodings(const TRecentEncodings& onDisk, const TRecentEncodings& atStart,
                                      const TRecentEncodings& now, const TRecentFiles& recentFiles);

}  // namespace orvel
