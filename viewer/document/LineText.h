#pragma once
// A line's text as the list stores it. Lines whose units all lie below
// 0x100 (ASCII text, the most common by far in logs and code) are kept as
// one byte a unit, every other line as UTF-16; either way zero-terminated.
// Readers that walk many lines take this form and handle both widths (or
// widen a line into their own buffer), so that a document of gigabytes is
// never widened as a whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvel {

// Widens n bytes (each one unit, U+0000..U+00FF) into out.
inline void WidenBytes(const uint8_t* p, size_t n, char16_t* out) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(v, zero));
  }
#endif
  for (; i < n; ++i) out[i] = p[i];
}

struct TLineText {
  const void* Data = u"";
  int32_t Length = 0;
  bool Wide = true;

  const char16_t* Units() const { return static_cast<const char16_t*>(Data); }  // Wide only
  const uint8_t* Bytes() const { return static_cast<const uint8_t*>(Data); }    // !Wide only
  size_t size() const { return size_t(Length); }
  bool empty() const { return Length == 0; }
  char16_t operator[](size_t i) const { return Wide ? Units()[i] : char16_t(Bytes()[i]); }

  // The units from..from+count (clamped to the line) as UTF-16: the stored
  // units themselves, or the bytes widened into scratch (then valid until
  // scratch changes).
  std::u16string_view Widen(std::u16string& scratch, size_t from = 0, size_t count = SIZE_MAX) const {
    if (from > size()) from = size();
    if (count > size() - from) count = size() - from;
    if (Wide) return {Units() + from, count};
    scratch.resize(count);
    WidenBytes(Bytes() + from, count, scratch.data());
    return scratch;
  }
};

}  // namespace orvel
