#pragma once
// The rules behind the File menu that need no window: the recent-file
// items, the name proposed for Save as HTML, and the editors of Edit With
// (their captions, shortcuts and how a command is started).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/app/FileOpening.h"

namespace orvel {

// ---- Recent files ----------------------------------------------------------

inline constexpr int32_t kRecentMenuItems = 5;

struct TRecentMenuItem {
  std::u16string Caption;  // "&<k> <file name>", a "&" of the name doubled
  int32_t Tag;             // the entry's index in the recent list
};
// The items for the File menu: the newest entries first, at most
// kRecentMenuItems of them, numbered from 1.
std::vector<TRecentMenuItem> RecentMenuItems(const TRecentFiles& recent);

// The path as the recent list keeps it: absolute, so that an item works
// from any working folder ("." and ".." parts of a relative path folded).
// folder is the working folder a relative path is taken from.
std::string AbsoluteFilePath(const std::string& path, const std::string& folder);
std::string AbsoluteFilePath(const std::string& path);

// ---- Save as HTML ----------------------------------------------------------

// The file name the save dialog proposes: the first time (no name chosen
// yet) the open file's path + ".htm"; later the open file's name + ".htm"
// in the folder of the name last chosen.
std::string ProposedExportName(const std::string& openFile, const std::string& lastChosen);

// ---- Edit With -------------------------------------------------------------

// An [Editors] line is "display name=command".
std::string EditorName(std::string_view line);
std::string EditorCommand(std::string_view line);
// Alt+1 .. Alt+9 for the first nine editors, Alt+0 for the tenth, none
// (empty) from the eleventh on.
std::u16string EditWithShortcut(int32_t index);

// How an editor command is started. The command is a program, never a
// command line: no shell sees it, and the file goes to it as one argument.
enum class TEditorStart {
  DefaultApplication,  // empty: the desktop's own program for the file
  Path,                // holds a "/": the program at that path
  SearchPath,          // a bare name: looked up on PATH
};
TEditorStart EditorStartOf(std::string_view command);

}  // namespace orvel
