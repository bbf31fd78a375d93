#include "viewer/textview/HangulJamo.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "viewer/document/Ovstrings.h"

namespace orvel::hangul {

char16_t MeasuredJamo(std::u16string_view s, size_t p) {
  return JoinsPrevious(s, p) ? char16_t(0) : SpelledAt(s, p).Char;
}

bool HoldsConjoiningJamo(std::u16string_view s) {
  const char16_t* p = s.data();
  size_t i = 0;
  const size_t n = s.size();
#if defined(__SSE2__)
  // The jamo block is every unit whose high byte is 0x11.
  const __m128i high = _mm_set1_epi16(short(0xFF00)), block = _mm_set1_epi16(0x1100);
  for (; i + 8 <= n; i += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, high), block))) return true;
  }
#endif
  for (; i < n; ++i)
    if (IsConjoiningJamo(p[i])) return true;
  return false;
}

bool HoldsConjoiningJamo(const TOVStringList& lines) {
  // A line stored as bytes holds only units below 0x100, so no jamo.
  for (int32_t i = 0; i < lines.GetCount(); ++i) {
    const TLineText t = lines.GetText(i);
    if (t.Wide && HoldsConjoiningJamo(std::u16string_view(t.Units(), t.size()))) return true;
  }
  return false;
}

}  // namespace orvel::hangul
