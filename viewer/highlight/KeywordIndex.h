#pragma once
// One hash table over the keywords of all ten groups of a language: a word
// maps to the set of groups that hold it, so the highlighter needs a single
// look-up per word instead of one per group. Case-insensitive languages
// store and look up keys upper-cased, the equality the keyword lists
// themselves use.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

class TKeywordIndex {
 public:
  void Clear(bool caseSensitive);
  void Add(std::u16string_view word, int group);
  // Bit g set when group g holds the word; 0 when no group does.
  uint32_t GroupsOf(const char16_t* word, size_t n) const;

 private:
  struct Entry {
    uint32_t hash = 0;
    uint32_t offset = 0;
    uint32_t length = 0;
    uint32_t groups = 0;  // 0 = free slot
  };
  // Keys as stored: folded already when case-insensitive.
  static constexpr uint32_t kHashStart = 2166136261u;
  static uint32_t HashStep(uint32_t h, char16_t c) { return (h ^ c) * 16777619u; }
  static uint32_t HashEnd(uint32_t h) { return h ^ (h >> 15); }
  static uint32_t HashOf(const char16_t* key, size_t n);
  bool KeyEquals(const Entry& e, const char16_t* key, size_t n) const;
  // The groups of a key as stored, whose hash is h.
  uint32_t Find(const char16_t* key, size_t n, uint32_t h) const;
  void Grow();

  bool FCaseSensitive = false;
  std::u16string FPool;  // the keys, back to back (folded when case-insensitive)
  std::vector<Entry> FSlots;
  size_t FUsed = 0;
  size_t FLongest = 0;  // units of the longest key
};

}  // namespace orvel
