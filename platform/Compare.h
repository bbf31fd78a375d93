#pragma once
// Text comparison. Ordering (sorting, sorted look-ups) is locale-aware
// through ICU collation; equality look-ups (hashes, keywords, search) compare
// code units after simple case mapping, so hot paths never call the collator.
#include <string>
#include <string_view>

namespace orvel {

// Locale-aware, case-sensitive order: <0, 0 or >0. Texts that the collator
// finds equal but that differ in code units are ordered by code units, so 0
// means identical.
int CompareText(std::u16string_view a, std::u16string_view b);
// Locale-aware order ignoring letter case: 0 for texts equal but for case.
int CompareTextI(std::u16string_view a, std::u16string_view b);

// Upper-casing of one UTF-16 unit (simple mapping; a unit whose upper case
// is not one BMP unit is kept).
char16_t UpperChar(char16_t c);
void UpperCaseInPlace(char16_t* s, size_t n);
std::u16string UpperCase(std::u16string_view s);

// Simple case folding of one unit, and equality of texts under it.
char16_t FoldChar(char16_t c);
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b);

}  // namespace orvel
