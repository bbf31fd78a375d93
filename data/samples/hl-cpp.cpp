// A small C++ sample.
#include <vector>

namespace demo {
/* Sums the values. */
int Sum(const std::vector<int>& values) {
  int total = 0;
  for (int v : values) total += v;
  return total > 100 ? 100 : total;
}
const char* kName = "demo";
char kSep = ',';
}  // namespace demo
