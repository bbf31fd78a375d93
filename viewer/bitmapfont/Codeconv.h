#pragma once
// Conversion of code page 949 codes to Johab, the code that indexes the
// bitmap fonts. A Johab syllable holds its initial, vowel and final as three
// 5-bit fields; symbols and Hanja sit in fixed areas.
#include <cstdint>

namespace orvel {

// Number of cells of the KS X 1001 table (94 rows of 94) and of the Hangul
// syllables code page 949 adds outside KS X 1001.
constexpr int32_t kKSTableSize = 94 * 94;
constexpr int32_t kExtensionTableSize = 8822;

// Converts a code page 949 code (lead byte high, trail byte low) to Johab in
// place. KS X 1001 codes always convert; other codes are read as extension
// syllables, and a code past the last one (or a zero code) stays unchanged
// and gives false.
bool KSCodeToJohab(uint16_t& code);

// The Johab code of a precomposed syllable U+AC00..U+D7A3 (0 for any other
// character).
uint16_t SyllableToJohab(char16_t syllable);

// The two tables, built once on first use.
const uint16_t* KSTable();         // kKSTableSize entries, row-major
const uint16_t* ExtensionTable();  // kExtensionTableSize entries

}  // namespace orvel
