#pragma once
// renewscout's language files: "lang/<name>.uclang" beside the program, lines
// of a decimal message id, "=", and the text.
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

// The lines of a language file. The byte-order mark chooses the encoding:
// FF FE UTF-16 little-endian, FE FF UTF-16 big-endian, EF BB BF UTF-8; without
// one the file is in the ANSI code page.
std::vector<std::u16string> DecodeLangFile(std::string_view bytes);

// The file of the language name in appDir/lang (letter case of the file name
// ignored), else that of "English"; empty when neither exists. A name that
// would lead outside the lang folder counts as missing.
std::string FindLangFile(const std::string& appDir, std::u16string_view name);

// The text after the first "=" of the first line whose part before it is the
// id in decimal, each backslash-n (either case) turned into a line feed;
// empty when no line has that id.
std::u16string LookupLangText(const std::vector<std::u16string>& lines, int id);

// text with every occurrence of pattern (letter case ignored) replaced,
// scanning from the left. An empty pattern changes nothing.
std::u16string WideReplaceAll(std::u16string_view text, std::u16string_view pattern, std::u16string_view replacement);

}  // namespace orvel
