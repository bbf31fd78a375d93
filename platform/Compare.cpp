#include "platform/Compare.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>

namespace orvel {
namespace {

// Korean collation: the program is made for Korean users.
UCollator* MakeCollator(UColAttributeValue strength) {
  UErrorCode err = U_ZERO_ERROR;
  UCollator* c = ucol_open("ko", &err);
  if (U_FAILURE(err)) {
    err = U_ZERO_ERROR;
    c = ucol_open("", &err);
  }
  ucol_setStrength(c, strength);
  return c;
}

const UCollator* Collator(bool ignoreCase) {
  static UCollator* exact = MakeCollator(UCOL_TERTIARY);
  static UCollator* caseless = MakeCollator(UCOL_SECONDARY);
  return ignoreCase ? caseless : exact;
}

int Collate(const UCollator* c, std::u16string_view a, std::u16string_view b) {
  UCollationResult r = ucol_strcoll(c, reinterpret_cast<const UChar*>(a.data()), int32_t(a.size()),
                                    reinterpret_cast<const UChar*>(b.data()), int32_t(b.size()));
  return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

}  // namespace

int CompareText(std::u16string_view a, std::u16string_view b) {
  int r = Collate(Collator(false), a, b);
  if (r != 0) return r;
  return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
}

int CompareTextI(std::u16string_view a, std::u16string_view b) {
  int r = Collate(Collator(true), a, b);
  if (r != 0 || EqualsIgnoreCase(a, b)) return r;
  // Equal to the collator (ignorable characters) but not the same letters:
  // keep a strict order so sorted look-ups stay consistent.
  std::u16string fa(a), fb(b);
  for (auto& c : fa) c = FoldChar(c);
  for (auto& c : fb) c = FoldChar(c);
  return fa < fb ? -1 : 1;
}

char16_t UpperChar(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  UChar32 u = u_toupper(c);
  return u <= 0xFFFF ? char16_t(u) : c;
}

void UpperCaseInPlace(char16_t* s, size_t n) {
  for (size_t i = 0; i < n; ++i) s[i] = UpperChar(s[i]);
}

std::u16string UpperCase(std::u16string_view s) {
  std::u16string r(s);
  UpperCaseInPlace(r.data(), r.size());
  return r;
}

char16_t FoldChar(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  UChar32 u = u_foldCase(c, U_FOLD_CASE_DEFAULT);
  return u <= 0xFFFF ? char16_t(u) : c;
}

bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && FoldChar(a[i]) != FoldChar(b[i])) return false;
  return true;
}

}  // namespace orvel
