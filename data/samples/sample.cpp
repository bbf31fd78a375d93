// A small word counter: reads text from standard input and prints the ten
// most frequent words with their counts.
#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kTopWords = 10;

/* Lower-cases a word and strips everything that is not a letter or digit,
   so that "Word," and "word" count as one. */
std::string Normalize(const std::string& word) {
  std::string out;
  for (unsigned char c : word) {
    if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
  }
  return out;
}

struct Entry {
  std::string word;
  long count = 0;
};

}  // namespace

int main() {
  std::map<std::string, long> counts;
  std::string word;
  while (std::cin >> word) {
    std::string key = Normalize(word);
    if (!key.empty()) ++counts[key];
  }

  std::vector<Entry> entries;
  entries.reserve(counts.size());
  for (const auto& [w, n] : counts) entries.push_back({w, n});
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.count != b.count ? a.count > b.count : a.word < b.word;
  });

  const int shown = std::min<int>(kTopWords, static_cast<int>(entries.size()));
  for (int i = 0; i < shown; ++i) {
    std::cout << (i + 1) << ". " << entries[i].word << '\t' << entries[i].count << "\n";
  }
  if (entries.empty()) std::cout << "No words.\n";
  return 0;
}
