#include "platform/CodePage.h"

#include <memory>
#include <unicode/ucnv.h>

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

std::unique_ptr<AnsiTables> BuildTables(UConverter* cnv, int codePage) {
  auto t = std::make_unique<AnsiTables>();
  t->codePage = codePage;
  UChar buf[8];

  UErrorCode err = U_ZERO_ERROR;
  char starters[256] = {};
  ucnv_getStarters(cnv, reinterpret_cast<UBool*>(starters), &err);
  const bool mbcs = U_SUCCESS(err) && ucnv_getMaxCharSize(cnv) == 2;

  for (int b = 0; b < 256; ++b) {
    t->isLead[b] = mbcs && b >= 0x80 && starters[b];
    char c = char(b);
    int32_t len = ToUnits(cnv, &c, 1, buf, 8);
    t->single[b] = len >= 1 ? char16_t(buf[0]) : u'\uFFFD';
    if (b == 0) t->single[b] = 0;
  }
  if (mbcs) {
    for (int lead = 0x80; lead < 256; ++lead) {
      if (!t->isLead[lead]) continue;
      for (int trail = 1; trail < 256; ++trail) {
        char two[2] = {char(lead), char(trail)};
        int32_t len = ToUnits(cnv, two, 2, buf, 8);
        // One unit: the pair is one character (or ICU's substitute for an
        // unassigned but well-formed pair). Otherwise the trail byte was
        // not a trail byte and is read on its own again.
        if (len == 1) t->pair[lead << 8 | trail] = char16_t(buf[0]);
      }
    }
  }

  ucnv_setFallback(cnv, true);
  for (uint32_t u = 0; u < 0x10000; ++u) {
    t->byteCount[u] = 1;
    t->code[u] = '?';
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    if (u < 0x80 && t->single[u] == u) {
      t->code[u] = uint16_t(u);
      continue;
    }
    UChar in = UChar(u);
    char out[8];
    UErrorCode e = U_ZERO_ERROR;
    ucnv_resetFromUnicode(cnv);
    ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &e);
    int32_t len = ucnv_fromUChars(cnv, out, sizeof out, &in, 1, &e);
    if (U_FAILURE(e) || len < 1 || len > 2) continue;
    t->byteCount[u] = uint8_t(len);
    t->code[u] = len == 1 ? uint8_t(out[0]) : uint16_t(uint8_t(out[0]) << 8 | uint8_t(out[1]));
  }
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

size_t AnsiDecode(const unsigned char* p, size_t n, char16_t* out) {
  const AnsiTables& t = Ansi();
  size_t o = 0;
  size_t i = 0;
  while (i < n) {
    unsigned b = p[i];
    if (b < 0x80) {  // ASCII is the same in every code page we accept
      out[o++] = char16_t(b);
      ++i;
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
