#include "platform/CodePage.h"

#include "platform/AsciiRun.h"

#include <memory>
#include <unicode/ucnv.h>
#include <unicode/uset.h>
#include <vector>

namespace orvel {
namespace {

int gCodePage = kDefaultCodePage;
std::unique_ptr<AnsiTables> gTables;

UConverter* OpenConverter(int codePage) {
  const std::string n = std::to_string(codePage);
  for (const std::string& name : {"windows-" + n, "cp" + n, "ibm-" + n}) {
    UErrorCode err = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(name.c_str(), &err);
    if (U_SUCCESS(err)) return cnv;
  }
  return nullptr;
}

// Converts bytes to units with ICU's own substitution; returns the count.
int32_t ToUnits(UConverter* cnv, const char* src, int32_t n, UChar* out, int32_t cap) {
  UErrorCode err = U_ZERO_ERROR;
  ucnv_resetToUnicode(cnv);
  int32_t len = ucnv_toUChars(cnv, out, cap, src, n, &err);
  return U_SUCCESS(err) ? len : 0;
}

// The unit of every two-byte sequence, in one conversion: each lead byte with
// each trail byte, followed by a line feed that no sequence can swallow, so
// every triple converts on its own. ICU's offsets tell which byte each unit
// came from: a unit from the trail byte means the pair was not one character
// (the lead became a substitute and the trail was read again).
void BuildPairs(UConverter* cnv, AnsiTables& t) {
  std::vector<char> bytes;
  std::vector<uint16_t> pairOf;  // triple index -> lead << 8 | trail
  for (int lead = 0x80; lead < 256; ++lead) {
    if (!t.isLead[lead]) continue;
    for (int trail = 1; trail < 256; ++trail) {
      bytes.insert(bytes.end(), {char(lead), char(trail), '\n'});
      pairOf.push_back(uint16_t(lead << 8 | trail));
    }
  }
  if (bytes.empty()) return;
  std::vector<UChar> units(bytes.size() * 2);
  std::vector<int32_t> offsets(units.size());
  UChar* target = units.data();
  const char* source = bytes.data();
  UErrorCode err = U_ZERO_ERROR;
  ucnv_resetToUnicode(cnv);
  ucnv_toUnicode(cnv, &target, units.data() + units.size(), &source, bytes.data() + bytes.size(), offsets.data(),
                 true, &err);
  if (U_FAILURE(err)) return;
  const size_t n = size_t(target - units.data());
  std::vector<uint8_t> fromLead(pairOf.size()), fromTrail(pairOf.size());
  std::vector<char16_t> unit(pairOf.size());
  for (size_t i = 0; i < n; ++i) {
    const size_t triple = size_t(offsets[i]) / 3;
    switch (offsets[i] % 3) {
      case 0:
        ++fromLead[triple];
        unit[triple] = char16_t(units[i]);
        break;
      case 1: ++fromTrail[triple]; break;
      default: break;
    }
  }
  for (size_t k = 0; k < pairOf.size(); ++k)
    if (fromLead[k] == 1 && fromTrail[k] == 0) t.pair[pairOf[k]] = unit[k];
}

// The code of every BMP unit the code page can represent (best-fit
// fallbacks included, as on the system the program was made for), in one
// conversion of just those units; all others keep '?'.
void BuildCodes(UConverter* cnv, AnsiTables& t) {
  for (uint32_t u = 0; u < 0x10000; ++u) {
    t.byteCount[u] = 1;
    t.code[u] = '?';
  }
  UErrorCode err = U_ZERO_ERROR;
  USet* mappable = uset_openEmpty();
  ucnv_getUnicodeSet(cnv, mappable, UCNV_ROUNDTRIP_AND_FALLBACK_SET, &err);
  std::vector<UChar> units;
  for (int32_t i = 0, n = uset_getItemCount(mappable); U_SUCCESS(err) && i < n; ++i) {
    UChar32 first, last;
    if (uset_getItem(mappable, i, &first, &last, nullptr, 0, &err) != 0) continue;  // a string
    for (UChar32 u = first; u <= last && u < 0x10000; ++u)
      if (u < 0xD800 || u > 0xDFFF) units.push_back(UChar(u));
  }
  uset_close(mappable);
  if (U_FAILURE(err) || units.empty()) return;

  std::vector<char> bytes(units.size() * 4);
  std::vector<int32_t> offsets(bytes.size());
  char* target = bytes.data();
  const UChar* source = units.data();
  ucnv_setFallback(cnv, true);
  ucnv_resetFromUnicode(cnv);
  ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &err);
  ucnv_fromUnicode(cnv, &target, bytes.data() + bytes.size(), &source, units.data() + units.size(), offsets.data(),
                   true, &err);
  if (U_FAILURE(err)) return;
  const size_t n = size_t(target - bytes.data());
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && offsets[j] == offsets[i]) ++j;
    const size_t len = j - i;
    if (len <= 2) {
      const char16_t u = char16_t(units[size_t(offsets[i])]);
      t.byteCount[u] = uint8_t(len);
      t.code[u] = len == 1 ? uint8_t(bytes[i]) : uint16_t(uint8_t(bytes[i]) << 8 | uint8_t(bytes[i + 1]));
    }
    i = j;
  }
}

std::unique_ptr<AnsiTables> BuildTables(UConverter* cnv, int codePage) {
  auto t = std::make_unique<AnsiTables>();
  t->codePage = codePage;

  UErrorCode err = U_ZERO_ERROR;
  char starters[256] = {};
  ucnv_getStarters(cnv, reinterpret_cast<UBool*>(starters), &err);
  const bool mbcs = U_SUCCESS(err) && ucnv_getMaxCharSize(cnv) == 2;

  UChar buf[8];
  for (int b = 0; b < 256; ++b) {
    t->isLead[b] = mbcs && b >= 0x80 && starters[b];
    char c = char(b);
    int32_t len = ToUnits(cnv, &c, 1, buf, 8);
    t->single[b] = len >= 1 ? char16_t(buf[0]) : u'\uFFFD';
    if (b == 0) t->single[b] = 0;
  }
  if (mbcs) BuildPairs(cnv, *t);
  BuildCodes(cnv, *t);
  return t;
}

}  // namespace

bool SetAnsiCodePage(int codePage) {
  if (codePage == gCodePage && gTables) return true;
  UConverter* cnv = OpenConverter(codePage);
  if (!cnv) return false;
  if (ucnv_getMaxCharSize(cnv) > 2) {
    ucnv_close(cnv);
    return false;
  }
  auto tables = BuildTables(cnv, codePage);
  ucnv_close(cnv);
  // The decoders and the fonts take bytes below 0x80 as ASCII.
  for (int b = 1; b < 0x80; ++b)
    if (tables->single[b] != b || tables->isLead[b]) return false;
  gTables = std::move(tables);
  gCodePage = codePage;
  return true;
}

int GetAnsiCodePage() { return gCodePage; }

const AnsiTables& Ansi() {
  if (!gTables) {
    if (!SetAnsiCodePage(gCodePage)) SetAnsiCodePage(1252);
  }
  return *gTables;
}

bool ConvertOneUnit(int codePage, char16_t u, int& count, uint16_t& code) {
  UConverter* cnv = OpenConverter(codePage);
  if (!cnv) return false;
  struct Closer {
    UConverter* cnv;
    ~Closer() { ucnv_close(cnv); }
  } closer{cnv};
  if (ucnv_getMaxCharSize(cnv) > 2) return false;
  // The same test of ASCII as SetAnsiCodePage's.
  UChar unit[8];
  for (int b = 1; b < 0x80; ++b) {
    const char c = char(b);
    if (ToUnits(cnv, &c, 1, unit, 8) < 1 || unit[0] != b) return false;
  }
  // As BuildCodes converts: fallbacks taken, unmappable units skipped.
  count = 1;
  code = '?';
  if (u >= 0xD800 && u <= 0xDFFF) return true;
  UErrorCode err = U_ZERO_ERROR;
  ucnv_setFallback(cnv, true);
  ucnv_resetFromUnicode(cnv);
  ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &err);
  char bytes[8];
  const UChar source = u;
  const int32_t n = ucnv_fromUChars(cnv, bytes, sizeof bytes, &source, 1, &err);
  if (U_SUCCESS(err) && (n == 1 || n == 2)) {
    count = n;
    code = n == 1 ? uint8_t(bytes[0]) : uint16_t(uint8_t(bytes[0]) << 8 | uint8_t(bytes[1]));
  }
  return true;
}

int AnsiCodeOf(char16_t u, uint16_t& code) {
  int count;
  if (gTables || !ConvertOneUnit(gCodePage, u, count, code)) {
    const AnsiTables& t = Ansi();
    code = t.code[u];
    return t.byteCount[u];
  }
  return count;
}

size_t AnsiDecode(const AnsiTables& t, const unsigned char* p, size_t n, char16_t* out) {
  size_t o = 0;
  size_t i = 0;
  while (i < n) {
    const unsigned b = p[i];
    if (b < 0x80) {  // ASCII is the same in every code page we accept
      const size_t run = AsciiRun(p + i, n - i, out + o);
      i += run;
      o += run;
    } else if (!t.isLead[b]) {
      out[o++] = t.single[b];
      ++i;
    } else if (i + 1 < n && t.pair[b << 8 | p[i + 1]] != 0) {
      out[o++] = t.pair[b << 8 | p[i + 1]];
      i += 2;
    } else {
      out[o++] = u'\uFFFD';
      ++i;
    }
  }
  return o;
}

size_t AnsiDecode(const unsigned char* p, size_t n, char16_t* out) { return AnsiDecode(Ansi(), p, n, out); }

std::u16string AnsiToWide(std::string_view bytes) {
  std::u16string out(bytes.size(), u'\0');
  out.resize(AnsiDecode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out.data()));
  return out;
}

std::string WideToAnsi(std::u16string_view text) {
  const AnsiTables& t = Ansi();
  std::string out;
  out.reserve(text.size());
  for (char16_t u : text) {
    if (t.byteCount[u] == 2) out.push_back(char(t.code[u] >> 8));
    out.push_back(char(t.code[u] & 0xFF));
  }
  return out;
}

}  // namespace orvel
