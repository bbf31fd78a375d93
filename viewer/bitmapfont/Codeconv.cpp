#include "viewer/bitmapfont/Codeconv.h"

#include <array>
#include <unicode/ucnv.h>

namespace orvel {
namespace {

// Johab medial codes of the 21 vowels ㅏ .. ㅣ in Unicode order.
constexpr uint8_t kMedialCode[21] = {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};

struct Tables {
  std::array<uint16_t, kKSTableSize> ks{};
  std::array<uint16_t, kExtensionTableSize> ext{};
};

// Decodes one code page 949 pair; 0 when it is not a single character.
char16_t Decode949(UConverter* cnv, int lead, int trail) {
  const char two[2] = {char(lead), char(trail)};
  UChar out[4];
  UErrorCode err = U_ZERO_ERROR;
  ucnv_resetToUnicode(cnv);
  int32_t n = ucnv_toUChars(cnv, out, 4, two, 2, &err);
  return U_SUCCESS(err) && n == 1 ? char16_t(out[0]) : 0;
}

// Two KS rows share one Johab lead byte: the odd row takes the trail bytes
// 0x31..0x7E and 0x91..0xA0, the even row 0xA1..0xFE. rowInArea counts from 1.
uint16_t SharedLeadCode(int firstLead, int rowInArea, int cell) {
  const int lead = firstLead + (rowInArea - 1) / 2;
  int trail;
  if (rowInArea % 2 == 1) trail = cell <= 78 ? cell + 0x30 : cell + 0x42;
  else trail = cell + 0xA0;
  return uint16_t(lead << 8 | trail);
}

void BuildKSTable(UConverter* cnv, Tables& t) {
  for (int r = 1; r <= 94; ++r) {
    for (int c = 1; c <= 94; ++c) {
      uint16_t code = 0x2020;  // empty and user-defined cells
      if (r <= 12) {
        code = SharedLeadCode(0xD9, r, c);
      } else if (r == 13 || (r == 14 && c <= 34)) {
        code = uint16_t(0xD480 + (r - 13) * 94 + (c - 1));
      } else if (r >= 16 && r <= 40) {
        code = SyllableToJohab(Decode949(cnv, r + 0xA0, c + 0xA0));
      } else if (r >= 42 && r <= 93) {
        code = SharedLeadCode(0xE0, r - 41, c);
      }
      t.ks[(r - 1) * 94 + (c - 1)] = code;
    }
  }
}

// The extension syllables in the order of their codes: leads 0x81..0xA0 with
// 178 trail bytes each, leads 0xA1..0xC5 with the 84 trail bytes below 0xA1,
// and lead 0xC6 with trail bytes 0x41..0x52.
void BuildExtensionTable(UConverter* cnv, Tables& t) {
  int32_t k = 0;
  for (int lead = 0x81; lead <= 0xC6; ++lead) {
    for (int trail = 0x41; trail <= 0xFE; ++trail) {
      const bool letter = (trail <= 0x5A) || (trail >= 0x61 && trail <= 0x7A) || trail >= 0x81;
      if (!letter || (lead >= 0xA1 && trail >= 0xA1) || (lead == 0xC6 && trail > 0x52)) continue;
      if (k < kExtensionTableSize) t.ext[k] = SyllableToJohab(Decode949(cnv, lead, trail));
      ++k;
    }
  }
}

const Tables& TheTables() {
  static const Tables* tables = [] {
    auto* t = new Tables;
    UErrorCode err = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open("windows-949", &err);
    if (U_SUCCESS(err) && cnv) {
      BuildKSTable(cnv, *t);
      BuildExtensionTable(cnv, *t);
      ucnv_close(cnv);
    }
    return t;
  }();
  return *tables;
}

int32_t TrailPosition(int trail) {
  if (trail >= 0x41 && trail <= 0x5A) return trail - 0x41;
  if (trail >= 0x61 && trail <= 0x7A) return trail - 0x47;
  return trail - 0x4D;
}

}  // namespace

uint16_t SyllableToJohab(char16_t syllable) {
  if (syllable < 0xAC00 || syllable > 0xD7A3) return 0;
  const int s = syllable - 0xAC00;
  const int l = s / 588, v = (s % 588) / 28, f = s % 28;
  const int finalCode = f == 0 ? 1 : (f <= 16 ? f + 1 : f + 2);
  return uint16_t(0x8000 + (l + 2) * 1024 + kMedialCode[v] * 32 + finalCode);
}

const uint16_t* KSTable() { return TheTables().ks.data(); }
const uint16_t* ExtensionTable() { return TheTables().ext.data(); }

bool KSCodeToJohab(uint16_t& code) {
  if (code == 0) return false;
  const int lead = code >> 8, trail = code & 0xFF;
  if (lead >= 0xA1 && lead <= 0xFE && trail >= 0xA1 && trail <= 0xFE) {
    code = KSTable()[(lead - 0xA1) * 94 + (trail - 0xA1)];
    return true;
  }
  int32_t k = 0;
  if (lead >= 0x81 && lead <= 0xA0) k = (lead - 0x81) * 178 + TrailPosition(trail);
  else if (lead >= 0xA1 && lead <= 0xC5) k = 5696 + (lead - 0xA1) * 84 + TrailPosition(trail);
  else if (lead == 0xC6 && trail >= 0x41 && trail <= 0x52) k = trail + 8739;
  // Trail bytes below 0x41 give a negative place: no syllable either.
  if (k < 0 || k >= kExtensionTableSize) return false;
  code = ExtensionTable()[k];
  return true;
}

}  // namespace orvel
