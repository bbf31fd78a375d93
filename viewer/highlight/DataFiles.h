#pragma once
// Reading and writing of the highlighting data files (style files,
// definition files, "langlink.ini") and of exported pages. Lines are lines
// of bytes ended by CR, LF or CR LF, a UTF-8 byte-order mark is removed from
// a first line longer than the mark itself, and every line is decoded from
// UTF-8.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

// False (and lines emptied) when the file does not exist or cannot be read.
// A final line break does not make an empty last line.
bool ReadUtf8Lines(const std::string& path, std::vector<std::u16string>& lines);

// The same rules applied to bytes already in memory.
std::vector<std::u16string> SplitUtf8Lines(std::string_view bytes);

// The value (everything after the first "=") of the first line whose text
// before its first "=" equals key without regard to letter case; blanks are
// not trimmed, so "Key =" misses "Key". The view points into lines.
std::optional<std::u16string_view> FindKeyValue(const std::vector<std::u16string>& lines, std::u16string_view key);

// Writes bytes to path through a temporary file; throws EOrvelError naming
// the file when it cannot be written (the old file is then left intact).
void WriteFileOrThrow(const std::string& path, std::string_view bytes);
[[noreturn]] void ThrowWriteError(const std::string& path);

}  // namespace orvel
