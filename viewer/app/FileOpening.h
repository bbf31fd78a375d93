#pragma once
// The rules of opening and closing a file that need no window: which file
// the command line names, whether a file looks binary, a file name's
// extension, the top row remembered in the recent list, and the texts of
// the caption and the status bar's position panel.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

// The program's title: the caption without a file, the suffix with one.
inline constexpr char16_t kAppTitle[] = u"OrvelReader 1.0 RC1";

// The one file of a single command-line string: everything after the
// program, spaces included, without the quotes around it. Empty when there
// is none.
std::string GetCommandLineFile(std::string_view commandLine);
// The one file of the program's arguments as the system passes them,
// already split: the first argument exactly as given (its spaces, quotes
// and all), made absolute against the current folder so that the recent
// list knows it wherever the program starts next. Empty when there is none.
std::string FileFromArguments(int argc, const char* const* argv);

// The binary test on at most the first 256 bytes of a file: a zero byte
// among all but the last byte, or few spaces and no line feed (unless the
// bytes read as UTF-16 have enough spaces or a line feed unit).
bool LooksBinary(const unsigned char* bytes, size_t n);
// The test on a file; a file that cannot be opened counts as text.
bool IsBinaryFile(const std::string& path);
inline constexpr size_t kBinaryTestBytes = 256;

// The recent list: "path=top row" lines, oldest first, at most
// settings::kMaxRecent. A path is the text before the last '=' (the row is
// a number, so paths holding '=' survive); paths compare exactly, as two
// names that differ in letter case are two files.
using TRecentFiles = std::vector<std::string>;
std::string RecentPath(std::string_view line);
// The list from the lines of a [Recent] section: its newest (last)
// settings::kMaxRecent lines, whatever a hand-edited file holds.
TRecentFiles NewestRecent(std::vector<std::string> lines);
// The remembered top row: 0 when the path is not in the list, -1 when its
// value is not a number.
int32_t GetSavedTopIndex(const TRecentFiles& recent, std::string_view path);
// Records the top row of a file being closed (nothing for a negative row):
// an entry already there gets the row and trades places with the last
// entry; a new one is appended, after dropping the oldest when full.
void RememberTopIndex(TRecentFiles& recent, std::string_view path, int32_t topIndex);

// The caption: the title alone, or "file name - title".
std::u16string CaptionText(std::string_view path);
// Status panel 0: " Line <top row + 1> / <rows>"; with no file " Line 0 / 0".
std::u16string PositionText(int32_t topIndex, int32_t rowCount);
std::u16string NoFilePositionText();

}  // namespace orvel
