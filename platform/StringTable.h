#pragma once
// The viewer's numbered string table.
#include <string>
#include <string_view>

namespace orvel {

// The text of string id, or an empty text for an id the table lacks.
const char16_t* LoadStr(int id);
std::string LoadStrUtf8(int id);

// Replaces the first occurrence of placeholder (for example u"%s") in format
// with value. The format is never interpreted otherwise, so a '%' in a value
// or elsewhere in the text stays as it is.
std::u16string ReplaceFirst(std::u16string_view format, std::u16string_view placeholder, std::u16string_view value);

}  // namespace orvel
