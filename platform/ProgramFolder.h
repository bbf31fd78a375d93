#pragma once
// The program folder (the folder of the running executable) and the look-up
// of data files in it. Data file names ignore letter case, as on the
// system the data files were first made for: "default.han" finds
// "Default.han" when only that exists.
#include <string>
#include <string_view>

namespace orvel {

// The folder of the running executable, without a trailing slash.
std::string ProgramFolder();
// Tests and tools may point the program at another folder.
void SetProgramFolder(const std::string& folder);

// folder + "/" + name (name may hold "/" separated parts).
std::string JoinPath(const std::string& folder, const std::string& name);

// The path of an existing file or folder whose relative path from folder
// equals relative except for letter case, preferring the exact name; the
// exact path when nothing matches (so opening it fails as for any missing
// file).
std::string FindIgnoringCase(const std::string& folder, const std::string& relative);

// FindIgnoringCase in the program folder.
std::string DataFilePath(const std::string& relative);

// The folder part and the name part of a path.
std::string DirName(const std::string& path);
std::string BaseName(const std::string& path);

// From the file name's last dot to the end ("name.tar.gz" -> ".gz"), or
// empty when the file name has no dot. Dots in folder names do not count.
std::string ExtractFileExt(std::string_view path);
// The same as UTF-16, as the language registry compares extensions.
std::u16string ExtensionOf(const std::string& path);

// The user's own data folder (for example ~/.local/share/OrvelReader), set
// once at start by the desktop side; empty when none is set. Data files the
// user adds or edits there are looked at before the program folder's.
void SetUserDataFolder(const std::string& folder);
std::string UserDataFolder();

}  // namespace orvel
