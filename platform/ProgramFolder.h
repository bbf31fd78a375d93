#pragma once
// The program folder (the folder of the running executable) and the look-up
// of data files in it. Data file names ignore letter case, as on the
// system the data files were first made for: "default.han" finds
// "Default.han" when only that exists.
#include <string>
#include <string_view>

namespace orvel {

// The folder of the running executable, without a trailing slash.
std::string ExecutableFolder();

// Where the data of an executable in exeFolder lie. A folder that holds
// "langlink.ini" is a whole program folder (the build's bin/, a portable
// copy) and is its own data folder. Otherwise the executable is installed
// and its data are <prefix>/share/orvelreader, found relative to it from
// where the installed layout puts the programs: bin/ (the viewer,
// orvelexport) or libexec/orvelreader/ (renewscout). When neither holds
// "langlink.ini", exeFolder itself, so missing data act as empty.
struct TProgramFolder {
  std::string Folder;
  bool Installed = false;
};
TProgramFolder LocateProgramFolder(const std::string& exeFolder);

// The program folder: the data folder of this run, without a trailing
// slash (LocateProgramFolder of the executable's folder, or the folder set
// below).
std::string ProgramFolder();
// Whether this run is an installed copy, whose folders belong to the
// system: what it writes belongs in the user's own folders.
bool IsInstalledCopy();
// Tests and tools may point the program at another folder; an empty folder
// returns to the executable's own.
void SetProgramFolder(const std::string& folder, bool installed = false);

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
// Where the user's data folder is by the desktop's convention:
// $XDG_DATA_HOME/OrvelReader, or ~/.local/share/OrvelReader when that is
// not set to an absolute path; empty without a home folder. Not the
// version's own folder: edited colours and added languages outlive a
// version.
std::string StandardUserDataFolder();

}  // namespace orvel
