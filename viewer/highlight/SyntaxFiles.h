#pragma once
// Where the highlighting data files are found and where an edited style
// file goes. The user's data folder overlays the program folder: a file in
// its "syntax" folder (a definition or a style file) is used in place of
// the program's file of the same name, and its "langlink.ini" in place of
// the program's registry. So a user adds a language or keeps edited colours
// without writing into the program folder, which may be read-only.
#include <string>

namespace orvel {

// The user data folder + "/syntax"; empty when no user data folder is set.
std::string UserSyntaxFolder();

// The file fileName ("C++.sty") in the user's syntax folder when it exists
// there, else in synDir; names ignore letter case in both. When neither
// holds it, the path in synDir (so reading it finds nothing).
std::string FindSyntaxFile(const std::string& synDir, const std::string& fileName);

// The user data folder's "langlink.ini" when it exists, else the program
// folder's.
std::string LangLinkFilePath();

// Where a style file read from loadedFrom (a path FindSyntaxFile gave) is
// written: loadedFrom itself when its folder is writable and is not the
// data folder of an installed copy, else the same name in the user's
// syntax folder (empty when no user data folder is set).
std::string StyleFileWritePath(const std::string& loadedFrom);

}  // namespace orvel
