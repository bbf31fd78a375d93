#include "viewer/highlight/KeywordIndex.h"

#include <algorithm>
#include <iterator>

#include "platform/Compare.h"

namespace orvel {
namespace {

// The keyword lists compare without regard to case by upper-casing.
inline char16_t Fold(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
  return UpperChar(c);
}

}  // namespace

void TKeywordIndex::Clear(bool caseSensitive) {
  FCaseSensitive = caseSensitive;
  FPool.clear();
  FSlots.assign(64, Entry{});
  FUsed = 0;
  FLongest = 0;
}

uint32_t TKeywordIndex::HashOf(const char16_t* key, size_t n) {
  uint32_t h = kHashStart;
  for (size_t i = 0; i < n; ++i) h = HashStep(h, key[i]);
  return HashEnd(h);
}

bool TKeywordIndex::KeyEquals(const Entry& e, const char16_t* key, size_t n) const {
  return e.length == n && std::char_traits<char16_t>::compare(FPool.data() + e.offset, key, n) == 0;
}

void TKeywordIndex::Grow() {
  std::vector<Entry> old;
  old.swap(FSlots);
  FSlots.assign(old.size() * 2, Entry{});
  const size_t mask = FSlots.size() - 1;
  for (const Entry& e : old) {
    if (!e.groups) continue;
    size_t i = e.hash & mask;
    while (FSlots[i].groups) i = (i + 1) & mask;
    FSlots[i] = e;
  }
}

void TKeywordIndex::Add(std::u16string_view word, int group) {
  if (FSlots.empty()) Clear(FCaseSensitive);
  std::u16string key(word);
  if (!FCaseSensitive)
    for (char16_t& c : key) c = Fold(c);
  const uint32_t h = HashOf(key.data(), key.size());
  const size_t mask = FSlots.size() - 1;
  size_t i = h & mask;
  for (; FSlots[i].groups; i = (i + 1) & mask) {
    if (FSlots[i].hash == h && KeyEquals(FSlots[i], key.data(), key.size())) {
      FSlots[i].groups |= 1u << group;
      return;
    }
  }
  Entry e;
  e.hash = h;
  e.offset = uint32_t(FPool.size());
  e.length = uint32_t(key.size());
  e.groups = 1u << group;
  FPool += key;
  FSlots[i] = e;
  FLongest = std::max(FLongest, key.size());
  if (++FUsed * 2 > FSlots.size()) Grow();
}

uint32_t TKeywordIndex::Find(const char16_t* key, size_t n, uint32_t h) const {
  const size_t mask = FSlots.size() - 1;
  for (size_t i = h & mask; FSlots[i].groups; i = (i + 1) & mask)
    if (FSlots[i].hash == h && KeyEquals(FSlots[i], key, n)) return FSlots[i].groups;
  return 0;
}

uint32_t TKeywordIndex::GroupsOf(const char16_t* word, size_t n) const {
  // No key is longer than the longest.
  if (FUsed == 0 || n > FLongest) return 0;
  if (FCaseSensitive || n == 0) return Find(word, n, HashOf(word, n));
  // The word is folded and hashed in one pass, then compared as it stands.
  char16_t small[128];
  std::u16string large;
  char16_t* key = small;
  if (n > std::size(small)) {
    large.resize(n);
    key = large.data();
  }
  uint32_t h = kHashStart;
  for (size_t i = 0; i < n; ++i) h = HashStep(h, key[i] = Fold(word[i]));
  return Find(key, n, HashEnd(h));
}

}  // namespace orvel
