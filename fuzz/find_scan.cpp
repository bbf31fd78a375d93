// The find scan against a plain one: for any text, line and options, the
// first match from a column forward and the last one backward are where a
// position-by-position comparison puts them.
#include <algorithm>

#include "fuzz/FuzzSupport.h"
#include "viewer/app/Search.h"

using namespace orvel;

namespace {

// UTF-16 units from byte pairs (little-endian); the units 0 to 15 stand for
// characters the scan treats specially (spaces and delimiters, letters with
// several case variants, surrogates).
std::u16string Units(std::string_view bytes) {
  static const char16_t kSpecial[] = {u' ',   u'.',      u'a',      u'A',      u'k',      u'K',
                                      0x212A, u'\u00DF', u'\u1E9E', u'\u03A3', u'\u03C3', u'\u03C2',
                                      0xD83D, 0xDE00,    u'\uD55C', u'_'};
  std::u16string s;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const uint8_t lo = uint8_t(bytes[i]), hi = uint8_t(bytes[i + 1]);
    s += hi == 0 && lo < 16 ? kSpecial[lo] : char16_t(lo | hi << 8);
  }
  return s;
}

bool PlainMatch(std::u16string_view line, std::u16string_view text, size_t p, bool matchCase, bool wholeWords) {
  const char16_t* fold = FoldTable();
  if (text.empty() || p + text.size() > line.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t a = line[p + i], b = text[i];
    if (matchCase ? a != b : fold[a] != fold[b]) return false;
  }
  if (!wholeWords) return true;
  const size_t end = p + text.size();
  return (p == 0 || IsWordDelimiter(line[p - 1])) && (end == line.size() || IsWordDelimiter(line[end]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::TBytes in(data, size);
  const uint8_t options = in.Byte();
  const bool matchCase = options & 1, wholeWords = options & 2;
  const int32_t from = int32_t(in.Word() % 600) - 50;
  const size_t textUnits = in.Byte() % 32;
  const std::string_view rest = in.Rest();
  const std::u16string text = Units(rest.substr(0, 2 * textUnits));
  const std::u16string line = Units(rest.substr(std::min(rest.size(), 2 * textUnits)));
  const TSearchPattern pattern(text, matchCase, wholeWords);

  int32_t forward = -1, backward = -1;
  for (int32_t p = std::max(from, 0); p < int32_t(line.size()) && forward < 0; ++p)
    if (PlainMatch(line, text, size_t(p), matchCase, wholeWords)) forward = p;
  for (int32_t p = std::min(from, int32_t(line.size())); p >= 0 && backward < 0; --p)
    if (PlainMatch(line, text, size_t(p), matchCase, wholeWords)) backward = p;
  ORVEL_FUZZ_CHECK(pattern.FindForward(line, from) == forward);
  ORVEL_FUZZ_CHECK(pattern.FindBackward(line, from) == backward);
  if (forward >= 0) ORVEL_FUZZ_CHECK(pattern.MatchAt(line, forward));
  return 0;
}
