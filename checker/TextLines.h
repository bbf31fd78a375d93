#pragma once
// Splitting wide text into lines, the way every text of the checker is read.
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

// Lines end with CR LF, CR or LF; a final line break adds no empty line, and
// an empty text has no lines.
std::vector<std::u16string> SplitTextLines(std::u16string_view text);

// The first max units of text, never ending in the middle of a surrogate pair.
std::u16string CutText(std::u16string_view text, size_t max);

}  // namespace orvel
