#pragma once
// Whether a file that exists can be read, asked before the open file is
// closed: a file that cannot be read is reported and the window stays on
// the file it shows.
#include <string>

namespace orvel {

// Why the file at path cannot be read, in the system's words ("Permission
// denied", "Is a directory", "Input/output error"); empty when its first
// byte can be read or it has none. Only regular files and folders are
// probed; other kinds are left to the loader.
std::string WhyUnreadable(const std::string& path);
// The message: Cannot open "path": reason
std::u16string CannotOpenText(const std::string& path, const std::string& reason);

}  // namespace orvel
