#pragma once
// The language registry "langlink.ini": one line per language, the name,
// "=", and its file extensions without the dot, separated by ";". The lines
// give the Syntax Highlighting menu (in file order) and the extension table,
// whose entries read ".ext=Language".
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

struct TLangLinks {
  std::vector<std::u16string> MenuNames;   // one per line, blank lines included
  std::vector<std::u16string> ExtLangMap;  // ".ext=Language" entries
};

// The lines of "langlink.ini" (UTF-8, BOM allowed); none when it is missing.
std::vector<std::u16string> ReadLangLinkLines(const std::string& path);

// Builds the menu names and the extension table from the registry's lines.
// A later line whose name repeats an earlier one (in any letter case) gets
// the earlier line's extensions.
TLangLinks ParseLangLinks(const std::vector<std::u16string>& lines);
// ReadLangLinkLines and ParseLangLinks.
TLangLinks LoadLangLinks(const std::string& path);

// The index of the first entry whose name (the part before "=") equals ext
// (with its dot) without regard to letter case, or -1.
int32_t FindExtEntry(const std::vector<std::u16string>& extLangMap, std::u16string_view ext);
// The language of that entry; empty when there is none.
std::u16string LangOfExtension(const std::vector<std::u16string>& extLangMap, std::u16string_view ext);

}  // namespace orvel
