#include "viewer/app/LineJump.h"

#include <cstdio>

#include "platform/StringTable.h"

namespace orvel {
namespace {

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

bool ParseFieldInteger(std::u16string_view text, int bits, int64_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  bool hex = false;
  if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (i == text.size()) return false;
  const uint64_t hexLimit = bits >= 64 ? UINT64_MAX : (uint64_t(1) << bits) - 1;
  const uint64_t decLimit = (uint64_t(1) << (bits - 1)) - (negative ? 0 : 1);
  uint64_t v = 0;
  for (; i < text.size(); ++i) {
    const int d = hex ? HexValue(text[i]) : (text[i] >= u'0' && text[i] <= u'9' ? text[i] - u'0' : -1);
    if (d < 0) return false;
    const uint64_t base = hex ? 16 : 10;
    const uint64_t limit = hex ? hexLimit : decLimit;
    if (v > (limit - uint64_t(d)) / base) return false;
    v = v * base + uint64_t(d);
  }
  if (hex && bits < 64 && (v >> (bits - 1)) != 0) v |= ~hexLimit;  // the sign bit of the narrow value
  value = negative ? int64_t(0 - v) : int64_t(v);
  return true;
}

bool GotoKeyAccepted(char16_t c) {
  if (c >= u'0' && c <= u'9') return true;
  return !(c == u' ' || c == u'\t' || (c >= 33 && c <= 126));
}

std::u16string GotoRangeText(int32_t rowCount) {
  return std::u16string(LoadStr(18)) + u": 1 - " + Ascii(std::to_string(rowCount));
}

int32_t GotoLineValue(std::u16string_view text) {
  int64_t v;
  return ParseFieldInteger(text, 32, v) ? int32_t(v) : -1;
}

bool GotoLineValid(int32_t value, int32_t rowCount) { return value >= 0 && value <= rowCount; }

std::u16string AddressRangeText(uint64_t fileSize) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%08llX", static_cast<unsigned long long>(fileSize));
  return std::u16string(LoadStr(18)) + u": 0x00000000 - 0x" + Ascii(digits);
}

TAddressCheck CheckAddress(std::u16string_view text, uint64_t fileSize, uint64_t& address) {
  int64_t v;
  if (!ParseFieldInteger(text, 64, v)) return TAddressCheck::NotANumber;
  address = uint64_t(v);
  return address > fileSize ? TAddressCheck::OutOfRange : TAddressCheck::Ok;
}

std::u16string NotAnIntegerText(std::u16string_view text) {
  return u"'" + std::u16string(text) + u"' is not a valid integer value";
}

}  // namespace orvel
