#include "viewer/highlight/KeywordIndex.h"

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
}

uint32_t TKeywordIndex::HashOf(const char16_t* word, size_t n) const {
  uint32_t h = 2166136261u;
  if (FCaseSensitive) {
    for (size_t i = 0; i < n; ++i) h = (h ^ word[i]) * 16777619u;
  } else {
    for (size_t i = 0; i < n; ++i) h = (h ^ Fold(word[i])) * 16777619u;
  }
  return h ^ (h >> 15);
}

bool TKeywordIndex::KeyEquals(const Entry& e, const char16_t* word, size_t n) const {
  if (e.length != n) return false;
  const char16_t* key = FPool.data() + e.offset;
  if (FCaseSensitive) return std::char_traits<char16_t>::compare(key, word, n) == 0;
  for (size_t i = 0; i < n; ++i)
    if (key[i] != Fold(word[i])) return false;
  return true;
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
  const uint32_t h = HashOf(word.data(), word.size());
  const size_t mask = FSlots.size() - 1;
  size_t i = h & mask;
  for (; FSlots[i].groups; i = (i + 1) & mask) {
    if (FSlots[i].hash == h && KeyEquals(FSlots[i], word.data(), word.size())) {
      FSlots[i].groups |= 1u << group;
      return;
    }
  }
  Entry e;
  e.hash = h;
  e.offset = uint32_t(FPool.size());
  e.length = uint32_t(word.size());
  e.groups = 1u << group;
  for (char16_t c : word) FPool += FCaseSensitive ? c : Fold(c);
  FSlots[i] = e;
  if (++FUsed * 2 > FSlots.size()) Grow();
}

uint32_t TKeywordIndex::GroupsOf(const char16_t* word, size_t n) const {
  if (FUsed == 0) return 0;
  const uint32_t h = HashOf(word, n);
  const size_t mask = FSlots.size() - 1;
  for (size_t i = h & mask; FSlots[i].groups; i = (i + 1) & mask)
    if (FSlots[i].hash == h && KeyEquals(FSlots[i], word, n)) return FSlots[i].groups;
  return 0;
}

}  // namespace orvel
