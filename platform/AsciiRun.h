#pragma once
// The ASCII fast path of the byte decoders.
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvel {

// Widens the ASCII bytes at P (P[0] is one) into Out, up to 16 at a time;
// returns how many. Out must have room for as many units as there are bytes.
inline size_t AsciiRun(const uint8_t* P, size_t N, char16_t* Out) {
#if defined(__SSE2__)
  if (N >= 16) {
    // All 16 are written; only the ASCII ones count, the others are
    // written again by the caller.
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P)), zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Out + 8), _mm_unpackhi_epi8(v, zero));
    const int m = _mm_movemask_epi8(v);
    return m ? size_t(__builtin_ctz(unsigned(m))) : 16;
  }
#endif
  (void)N;
  Out[0] = P[0];
  return 1;
}

}  // namespace orvel
