#pragma once
// Reading the syllable frequency table: lines "XXXX<TAB>count" (the code
// point in hexadecimal, the number of times the syllable occurs); lines that
// begin with '#' are comments.
#include <string>
#include <vector>

namespace orvel::fontgen {

// counts[k] is the count of U+AC00 + k (0 for a syllable the table lacks).
// False when the file cannot be read or a line is not of that form.
bool LoadSyllableCounts(const std::string& path, std::vector<double>& counts);

}  // namespace orvel::fontgen
