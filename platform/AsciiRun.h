#pragma once
// The ASCII fast path of the byte decoders.
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvel {

// Widens the ASCII bytes at p (p[0] is one) into out, up to 16 at a time;
// returns how many. out must have room for as many units as there are bytes.
inline size_t AsciiRun(const uint8_t* p, size_t n, char16_t* out) {
#if defined(__SSE2__)
  if (n >= 16) {
    // All 16 are written; only the ASCII ones count, the others are
    // written again by the caller.
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(v, zero));
    const int m = _mm_movemask_epi8(v);
    return m ? size_t(__builtin_ctz(unsigned(m))) : 16;
  }
#endif
  (void)n;
  out[0] = p[0];
  return 1;
}

}  // namespace orvel
