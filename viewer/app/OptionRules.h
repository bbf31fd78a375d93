#pragma once
// The rules behind the Options dialog that need no window: the bitmap fonts
// it offers, the colour groups of a language, the editors of Edit With as
// rows, and the font size read from its caption.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/app/IniFile.h"

namespace orvel {

class TOVSynLangSyntax;

// The names of the bitmap fonts of one kind in folder: every regular file
// whose name ends in "." + ext (letter case ignored), without its last four
// characters, sorted by name so that the list keeps one order wherever the
// folder lies. A missing folder gives none.
std::vector<std::string> ListBitmapFontNames(const std::string& folder, std::string_view ext);

// The entries of the Color Group list of a language: the seven fixed styles
// (string 17) and then the keyword groups its definition names, each with
// the local style ID it stands for. A null definition gives the seven only.
struct TColorGroup {
  std::u16string Name;
  int LocalID;
};
std::vector<TColorGroup> ColorGroupsOf(const TOVSynLangSyntax* syntax);

// The font size a caption shows; 9 when it is not a number.
int32_t FontSizeOfCaption(std::string_view caption);

// One editor of Edit With: [Editors] "display name=command".
struct TEditorRow {
  std::string Name;
  std::string Command;
  bool operator==(const TEditorRow&) const = default;
};
inline constexpr int32_t kMaxEditors = 10;

// The rows of [Editors] in file order, as the Edit With menu reads them
// (FileMenu.h): each line keeps its own command, also when two lines share
// a display name, and a line without "=" is a name without a command.
std::vector<TEditorRow> ReadEditorRows(const TMemIniFile& ini);
// Rewrites [Editors] with one line per row in order (a row without a name
// gets no command, as the list shows none).
void WriteEditorRows(TMemIniFile& ini, const std::vector<TEditorRow>& rows);

}  // namespace orvel
