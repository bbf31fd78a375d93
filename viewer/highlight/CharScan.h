#pragma once
// Finding the next character of interest in a line, eight units at a time:
// the walks spend most of their time passing over text that holds none.
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvel {

// The first a, b or c in [from, end) of s, or end.
inline int32_t FindFirstOf(const char16_t* s, int32_t from, int32_t end, char16_t a, char16_t b, char16_t c) {
  int32_t i = from;
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi16(short(a)), vb = _mm_set1_epi16(short(b)), vc = _mm_set1_epi16(short(c));
  for (; i + 8 <= end; i += 8) {
    const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i hit =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(u, va), _mm_cmpeq_epi16(u, vb)), _mm_cmpeq_epi16(u, vc));
    if (const int m = _mm_movemask_epi8(hit)) return i + __builtin_ctz(unsigned(m)) / 2;
  }
#endif
  while (i < end && s[i] != a && s[i] != b && s[i] != c) ++i;
  return i;
}

// Units of line from col up to its first a, b or c or its end, counting at
// most limit + 1, so that an over-long run costs no more than a short one.
inline int32_t RunUntil(std::u16string_view line, int32_t col, int32_t limit, char16_t a, char16_t b, char16_t c) {
  const int64_t bound = int64_t(col) + limit + 1;
  const int32_t end = bound < int64_t(line.size()) ? int32_t(bound) : int32_t(line.size());
  return FindFirstOf(line.data(), col, end, a, b, c) - col;
}

}  // namespace orvel
