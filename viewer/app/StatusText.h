#pragma once
// The text of status panel 1: what a reader needs to know about the
// document shown, the encoding it was read as and its highlighting
// language ("UTF-8 · C++"). Without a text document it shows the credit
// line.
#include <string>
#include <string_view>

#include "viewer/document/Ovstrings.h"

namespace orvel {

inline constexpr char16_t kCreditText[] = u" OrvelReader for Linux";

// "UTF-8", "UTF-16LE", "UTF-16BE", or "CP" and the ANSI code page's number.
std::u16string EncodingName(TOVTextEncoding encoding, bool bigEndian, int codePage);
// " <encoding> · <language>", or " <encoding>" without a language.
std::u16string DocumentPanelText(TOVTextEncoding encoding, bool bigEndian, int codePage, std::u16string_view lang);

}  // namespace orvel
