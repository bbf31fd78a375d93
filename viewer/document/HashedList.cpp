// TOVStringHash and TOVHashedStringList.
#include "viewer/document/Ovstrings.h"

#include "platform/Compare.h"

namespace orvel {
namespace {

// Upper case with ASCII answered in line: the highlighter hashes every word
// of a document.
inline char16_t Upper(char16_t c) {
  if (c < 0x80) return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
  return UpperChar(c);
}

}  // namespace

TOVStringHash::TOVStringHash(int32_t size) : FSize(size > 0 ? size : 1), FBuckets(size_t(FSize), -1) {}

TOVStringHash::~TOVStringHash() { Clear(); }

uint32_t TOVStringHash::Hash(std::u16string_view key) const {
  // Each unit adds its own remainder; the sum itself is not reduced.
  uint32_t h = 0;
  if (FCaseSensitive) {
    for (char16_t c : key) h += c % 127u;
  } else {
    for (char16_t c : key) h += Upper(c) % 127u;
  }
  return h;
}

void TOVStringHash::Add(std::u16string_view key, int32_t value) {
  int32_t& head = FBuckets[Hash(key) % uint32_t(FSize)];
  FNodes.push_back({head, value, key.data(), int32_t(key.size())});
  head = int32_t(FNodes.size() - 1);
}

const TOVStringHash::THashItem* TOVStringHash::Find(std::u16string_view key) const {
  for (int32_t i = FBuckets[Hash(key) % uint32_t(FSize)]; i >= 0; i = FNodes[size_t(i)].Next) {
    const THashItem& n = FNodes[size_t(i)];
    if (size_t(n.KeyLength) != key.size()) continue;
    if (FCaseSensitive) {
      if (std::u16string_view(n.Key, key.size()) == key) return &n;
    } else {
      // Equal after upper-casing, the same mapping the hash uses, so that
      // keys that compare equal always share a bucket.
      size_t j = 0;
      while (j < key.size() && (n.Key[j] == key[j] || Upper(n.Key[j]) == Upper(key[j]))) ++j;
      if (j == key.size()) return &n;
    }
  }
  return nullptr;
}

void TOVStringHash::Clear() {
  FNodes.clear();
  std::fill(FBuckets.begin(), FBuckets.end(), -1);
}

TOVHashedStringList::TOVHashedStringList() = default;

TOVHashedStringList::~TOVHashedStringList() { OnChange = nullptr; }

void TOVHashedStringList::Changed() {
  TOVStringList::Changed();
  FValid = false;
}

int32_t TOVHashedStringList::IndexOf(std::u16string_view s) {
  if (!FValid) Rebuild();
  return FHash.ValueOf(s);
}

void TOVHashedStringList::Rebuild() {
  FHash.Clear();
  FHash.SetCaseSensitive(GetCaseSensitive());
  for (int32_t i = 0, n = GetCount(); i < n; ++i) FHash.Add(GetView(i), i);
  FValid = true;
}

}  // namespace orvel
