#include "viewer/document/TextDecoding.h"

#include <algorithm>
#include <cstring>

#include "platform/AsciiRun.h"
#include "platform/CodePage.h"
#include "viewer/document/Ovstrings.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace orvel::decode {
namespace {

// ---- Finding line ends. --------------------------------------------------

// Index of the first 0, LF or CR byte in [p, p + n), or n; sets high when
// a byte >= 0x80 comes before it (left alone otherwise), so that one pass
// both ends a line and tells whether it is ASCII.
size_t FindBreakSse2(const uint8_t* p, size_t n, bool& high) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), lf = _mm_set1_epi8(10), cr = _mm_set1_epi8(13);
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i hit =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, zero), _mm_cmpeq_epi8(v, lf)), _mm_cmpeq_epi8(v, cr));
    const unsigned m = unsigned(_mm_movemask_epi8(hit)), h = unsigned(_mm_movemask_epi8(v));
    if (m) {
      const unsigned at = unsigned(__builtin_ctz(m));
      if (h & ((1u << at) - 1)) high = true;
      return i + at;
    }
    if (h) high = true;
  }
#endif
  for (; i < n; ++i) {
    if (p[i] == 0 || p[i] == 10 || p[i] == 13) return i;
    if (p[i] >= 0x80) high = true;
  }
  return n;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) size_t FindBreakAvx2(const uint8_t* p, size_t n, bool& high) {
  size_t i = 0;
  const __m256i zero = _mm256_setzero_si256(), lf = _mm256_set1_epi8(10), cr = _mm256_set1_epi8(13);
  for (; i + 32 <= n; i += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i hit = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, zero), _mm256_cmpeq_epi8(v, lf)),
                                        _mm256_cmpeq_epi8(v, cr));
    const uint32_t m = uint32_t(_mm256_movemask_epi8(hit)), h = uint32_t(_mm256_movemask_epi8(v));
    if (m) {
      const unsigned at = unsigned(__builtin_ctz(m));
      if (h & ((uint64_t(1) << at) - 1)) high = true;
      return i + at;
    }
    if (h) high = true;
  }
  return i + FindBreakSse2(p + i, n - i, high);
}
#endif

using TFindBreak = size_t (*)(const uint8_t*, size_t, bool&);

TFindBreak ChooseFindBreak() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) return FindBreakAvx2;
#endif
  return FindBreakSse2;
}

const TFindBreak FindBreak = ChooseFindBreak();

// The same over 16-bit units as stored (lfUnit and crUnit are the stored
// forms); wide is set when a unit before the end has a bit of highBits
// (the bits of a value of 0x100 or more, as the unit is stored).
size_t FindBreak16Sse2(const char16_t* p, size_t n, char16_t lfUnit, char16_t crUnit, uint16_t highBits, bool& wide) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), lf = _mm_set1_epi16(short(lfUnit)), cr = _mm_set1_epi16(short(crUnit));
  const __m128i high = _mm_set1_epi16(short(highBits));
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i hit =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, zero), _mm_cmpeq_epi16(v, lf)), _mm_cmpeq_epi16(v, cr));
    const unsigned m = unsigned(_mm_movemask_epi8(hit));
    const unsigned w = ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), zero))) & 0xFFFF;
    if (m) {
      const unsigned at = unsigned(__builtin_ctz(m));  // a byte index: twice the unit's
      if (w & ((1u << at) - 1)) wide = true;
      return i + at / 2;
    }
    if (w) wide = true;
  }
#endif
  for (; i < n; ++i) {
    if (p[i] == 0 || p[i] == lfUnit || p[i] == crUnit) return i;
    if (p[i] & highBits) wide = true;
  }
  return n;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) size_t FindBreak16Avx2(const char16_t* p, size_t n, char16_t lfUnit, char16_t crUnit,
                                                       uint16_t highBits, bool& wide) {
  size_t i = 0;
  const __m256i zero = _mm256_setzero_si256(), lf = _mm256_set1_epi16(short(lfUnit));
  const __m256i cr = _mm256_set1_epi16(short(crUnit)), high = _mm256_set1_epi16(short(highBits));
  for (; i + 16 <= n; i += 16) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i hit = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi16(v, zero), _mm256_cmpeq_epi16(v, lf)),
                                        _mm256_cmpeq_epi16(v, cr));
    const uint32_t m = uint32_t(_mm256_movemask_epi8(hit));
    const uint32_t w = ~uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi16(_mm256_and_si256(v, high), zero)));
    if (m) {
      const unsigned at = unsigned(__builtin_ctz(m));
      if (w & ((uint64_t(1) << at) - 1)) wide = true;
      return i + at / 2;
    }
    if (w) wide = true;
  }
  return i + FindBreak16Sse2(p + i, n - i, lfUnit, crUnit, highBits, wide);
}
#endif

using TFindBreak16 = size_t (*)(const char16_t*, size_t, char16_t, char16_t, uint16_t, bool&);

TFindBreak16 ChooseFindBreak16() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) return FindBreak16Avx2;
#endif
  return FindBreak16Sse2;
}

const TFindBreak16 FindBreak16 = ChooseFindBreak16();

// ---- Decoding one line. --------------------------------------------------

// The low bytes of n units below 0x100.
void NarrowUnits(const char16_t* p, size_t n, bool bigEndian, uint8_t* out) {
  size_t i = 0;
#if defined(__SSE2__)
  if (!bigEndian) {
    for (; i + 16 <= n; i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 8));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(a, b));
    }
  }
#endif
  for (; i < n; ++i) out[i] = uint8_t(bigEndian ? p[i] >> 8 : p[i]);
}

bool IsCont(uint8_t b) { return (b & 0xC0) == 0x80; }

// The sequence that starts at p (p[0] >= 0x80, n >= 1) under strict UTF-8
// (no overlong forms, no surrogates, nothing above U+10FFFF): its Length
// when well-formed; else 0, with the length of its maximal malformed part,
// and whether that part merely ran into the end of the n bytes.
struct TSequence {
  size_t Length;
  size_t Malformed;
  bool Cut;
};

TSequence MeasureUtf8(const uint8_t* p, size_t n) {
  const uint8_t b = p[0];
  // The valid range of the second byte depends on the lead byte.
  uint8_t lo = 0x80, hi = 0xBF;
  size_t len;
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return {0, 1, false};
  }
  size_t k = 1;
  if (n > 1 && p[1] >= lo && p[1] <= hi) {
    k = 2;
    while (k < len && k < n && IsCont(p[k])) ++k;
  }
  if (k == len) return {len, 0, false};
  return {0, k, k == n};
}

// Each maximal part of a malformed sequence becomes one U+FFFD and the rest
// of the line is decoded on; four-byte forms become surrogate pairs. wide
// is set when a unit of 0x100 or more was written.
size_t DecodeUtf8(const uint8_t* p, size_t n, char16_t* out, bool& wide) {
  size_t i = 0, o = 0;
  while (i < n) {
    const uint8_t b = p[i];
    if (b < 0x80) {
      size_t run = AsciiRun(p + i, n - i, out + o);
      i += run;
      o += run;
      continue;
    }
    if ((b & 0xF0) == 0xE0 && i + 2 < n && IsCont(p[i + 1]) && IsCont(p[i + 2])) {
      // The common three-byte form (all of Hangul), unless overlong or a
      // surrogate; those take the general path below.
      const char16_t c = char16_t((b & 0x0F) << 12 | (p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F));
      if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
        out[o++] = c;
        i += 3;
        wide = true;
        continue;
      }
    }
    const TSequence seq = MeasureUtf8(p + i, n - i);
    if (!seq.Length) {  // one U+FFFD; a bad continuation byte is read again
      out[o++] = u'\uFFFD';
      i += seq.Malformed;
      wide = true;
      continue;
    }
    const size_t len = seq.Length;
    uint32_t c = b & (0x7F >> len);
    for (size_t j = 1; j < len; ++j) c = c << 6 | (p[i + j] & 0x3F);
    wide = wide || c >= 0x100;
    if (c >= 0x10000) {
      c -= 0x10000;
      out[o++] = char16_t(0xD800 | c >> 10);
      out[o++] = char16_t(0xDC00 | (c & 0x3FF));
    } else {
      out[o++] = char16_t(c);
    }
    i += len;
  }
  return o;
}

// ---- Splitting. ----------------------------------------------------------

// A zero byte (unit) is no line end: it is stored as this visible mark, so
// that nothing after it is hidden and lines stay zero-terminated.
constexpr char16_t kZeroMark = u'\u2400';

void MarkZeros(char16_t* p, size_t n) { std::replace(p, p + n, char16_t(0), kZeroMark); }

TRun AddByteLines(TOVStringList& list, TCodec codec, const uint8_t* p, size_t n, bool final) {
  TRun run;
  // Only the ANSI decoder needs the code page's tables; they are built on
  // first use, which UTF-8 and ASCII files then never pay for.
  const AnsiTables* ansi = codec == TCodec::Ansi ? &Ansi() : nullptr;
  size_t pos = 0;
  while (pos < n) {
    bool high = false;
    size_t e = pos + FindBreak(p + pos, n - pos, high);
    bool zeros = false;
    while (e < n && p[e] == 0) {
      zeros = true;
      e += 1 + FindBreak(p + e + 1, n - e - 1, high);
    }
    if (e == n && !final) break;                    // the line goes on
    if (e + 1 == n && p[e] == 13 && !final) break;  // CR: is an LF next?
    const uint8_t* line = p + pos;
    const size_t len = e - pos;
    // No byte becomes more than one unit (a four-byte UTF-8 form becomes
    // two), so the line is decoded straight into its place in the list.
    if (codec == TCodec::AsciiOnly && high) {
      run.High = true;
      break;
    }
    if (!zeros && !high) {
      // ASCII is the same in every codec: the line is kept as its bytes.
      std::memcpy(list.ByteLineRoom(len), line, len);
      list.AddDecodedBytes(len);
    } else {
      char16_t* out = list.LineRoom(len);
      size_t units;
      bool wide = true;
      if (codec == TCodec::Utf8) {
        wide = zeros;
        units = DecodeUtf8(line, len, out, wide);
      } else if (codec == TCodec::Ansi) {
        units = AnsiDecode(*ansi, line, len, out);
      } else {  // an ASCII line with zero bytes
        WidenBytes(line, len, out);
        units = len;
      }
      if (zeros) MarkZeros(out, units);
      // A UTF-8 line of Latin-1 letters (é, ü) fits bytes too.
      if (wide) list.AddDecoded(units);
      else list.AddDecodedBytes(units);
    }
    if (e == n) {
      pos = e;
      break;
    }
    if (p[e] == 13) ++e;
    if (e < n && p[e] == 10) ++e;
    pos = e;
  }
  run.Consumed = pos;
  return run;
}

TRun AddUnitLines(TOVStringList& list, bool bigEndian, const uint8_t* p, size_t n, bool final) {
  TRun run;
  // A final odd byte is the low byte of one more unit.
  const size_t units = n / 2 + (final ? n % 2 : 0);
  const char16_t lf = bigEndian ? 0x0A00 : 0x000A, cr = bigEndian ? 0x0D00 : 0x000D;
  const uint16_t highBits = bigEndian ? 0x00FF : 0xFF00;
  std::vector<char16_t> padded;
  const char16_t* u = reinterpret_cast<const char16_t*>(p);
  if (n % 2 && final) {
    // The piece ends in the middle of a unit: work on a copy with the zero
    // high byte added (rare: only an odd-sized file's end).
    padded.assign(units, 0);
    std::copy(p, p + n, reinterpret_cast<uint8_t*>(padded.data()));
    u = padded.data();
  }
  size_t pos = 0;
  while (pos < units) {
    bool wide = false;
    size_t e = pos + FindBreak16(u + pos, units - pos, lf, cr, highBits, wide);
    bool zeros = false;
    while (e < units && u[e] == 0) {
      zeros = true;
      e += 1 + FindBreak16(u + e + 1, units - e - 1, lf, cr, highBits, wide);
    }
    if (e == units && !final) break;
    if (e + 1 == units && u[e] == cr && !final) break;
    const size_t len = e - pos;
    if (!zeros && !wide) {
      NarrowUnits(u + pos, len, bigEndian, list.ByteLineRoom(len));
      list.AddDecodedBytes(len);
    } else {
      char16_t* out = list.LineRoom(len);
      if (bigEndian)
        for (size_t j = 0; j < len; ++j) out[j] = char16_t(u[pos + j] << 8 | u[pos + j] >> 8);
      else std::memcpy(out, u + pos, len * 2);
      if (zeros) MarkZeros(out, len);
      list.AddDecoded(len);
    }
    if (e == units) {
      pos = e;
      break;
    }
    if (u[e] == cr) ++e;
    if (e < units && u[e] == lf) ++e;
    pos = e;
  }
  // A final odd byte was taken as a unit; otherwise a half unit waits.
  run.Consumed = final && pos == units ? n : pos * 2;
  return run;
}

}  // namespace

TRun AddLines(TOVStringList& list, TCodec codec, const uint8_t* p, size_t n, bool final) {
  if (codec == TCodec::Utf16LE || codec == TCodec::Utf16BE)
    return AddUnitLines(list, codec == TCodec::Utf16BE, p, n, final);
  return AddByteLines(list, codec, p, n, final);
}

size_t CheckUtf8(const uint8_t* p, size_t n, bool& bad) {
  size_t i = 0;
  while (i < n) {
#if defined(__SSE2__)
    while (i + 16 <= n && !_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)))) i += 16;
    if (i >= n) break;
#endif
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    const TSequence seq = MeasureUtf8(p + i, n - i);
    if (!seq.Length) {
      if (!seq.Cut) bad = true;  // a cut sequence is checked again with what follows
      return i;
    }
    const size_t len = seq.Length;
    i += len;
  }
  return i;
}

namespace {

// The test of LooksLikeUtf16 for one byte order.
bool LooksLikeUtf16In(const uint8_t* p, size_t n, bool whole, bool bigEndian) {
  // The byte that is zero beside an ASCII character.
  const size_t asciiSide = bigEndian ? 0 : 1;
  size_t zeros = 0;
  bool lineFeed = false, high = false;  // high: the last unit was a high surrogate
  for (size_t i = 0; i < n; i += 2) {
    const char16_t u = bigEndian ? char16_t(p[i] << 8 | p[i + 1]) : char16_t(p[i + 1] << 8 | p[i]);
    if (u == 0) return false;
    const bool isLow = u >= 0xDC00 && u <= 0xDFFF;
    if (high != isLow) return false;
    high = u >= 0xD800 && u <= 0xDBFF;
    lineFeed = lineFeed || u == 0x000A;
    zeros += p[i + asciiSide] == 0;
  }
  // A high surrogate at a window's cut may have its partner after it.
  return lineFeed && zeros * 100 >= n && !(high && whole);
}

}  // namespace

bool LooksLikeUtf16(const uint8_t* p, size_t n, bool whole, bool& bigEndian) {
  n &= ~size_t(1);
  if (!std::memchr(p, 0, n)) return false;  // ANSI and UTF-8 texts stop here
  for (bool big : {false, true}) {
    if (LooksLikeUtf16In(p, n, whole, big)) {
      bigEndian = big;
      return true;
    }
  }
  return false;
}

}  // namespace orvel::decode
