#include "tools/fontgen/SyllableCounts.h"

#include <fstream>
#include <sstream>

#include "tools/fontgen/HangulFit.h"

namespace orvel::fontgen {

bool LoadSyllableCounts(const std::string& path, std::vector<double>& counts) {
  std::ifstream in(path);
  if (!in) return false;
  counts.assign(kSyllables, 0);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line == "\r") continue;
    std::istringstream fields(line);
    unsigned long cp = 0;
    double count = 0;
    if (!(fields >> std::hex >> cp >> std::dec >> count) || cp < 0xAC00 || cp >= 0xAC00 + kSyllables || count < 0)
      return false;
    counts[cp - 0xAC00] += count;
  }
  return true;
}

}  // namespace orvel::fontgen
