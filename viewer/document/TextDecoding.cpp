#include "viewer/document/TextDecoding.h"

#include <algorithm>
#include <cstring>

#include "platform/AsciiRun.h"
#include "platform/CodePage.h"
#include "viewer/document/Ovstrings.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvel::decode {
namespace {

// ---- Finding line ends. --------------------------------------------------

// Index of the first 0, LF or CR byte in [P, P + N), or N.
size_t FindBreak(const uint8_t* P, size_t N) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), lf = _mm_set1_epi8(10), cr = _mm_set1_epi8(13);
  for (; i + 16 <= N; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + i));
    __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, zero), _mm_cmpeq_epi8(v, lf)),
                               _mm_cmpeq_epi8(v, cr));
    if (int m = _mm_movemask_epi8(hit)) return i + size_t(__builtin_ctz(unsigned(m)));
  }
#endif
  for (; i < N; ++i)
    if (P[i] == 0 || P[i] == 10 || P[i] == 13) return i;
  return N;
}

// The same over 16-bit units as stored (Lf and Cr are the stored forms).
size_t FindBreak16(const char16_t* P, size_t N, char16_t Lf, char16_t Cr) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), lf = _mm_set1_epi16(short(Lf)), cr = _mm_set1_epi16(short(Cr));
  for (; i + 8 <= N; i += 8) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + i));
    __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, zero), _mm_cmpeq_epi16(v, lf)),
                               _mm_cmpeq_epi16(v, cr));
    if (int m = _mm_movemask_epi8(hit)) return i + size_t(__builtin_ctz(unsigned(m))) / 2;
  }
#endif
  for (; i < N; ++i)
    if (P[i] == 0 || P[i] == Lf || P[i] == Cr) return i;
  return N;
}

// ---- Decoding one line. --------------------------------------------------

// Widens the leading ASCII bytes of [P, P + N) into Out; returns how many.
size_t WidenAscii(const uint8_t* P, size_t N, char16_t* Out) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= N; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + i));
    if (_mm_movemask_epi8(v)) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Out + i), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Out + i + 8), _mm_unpackhi_epi8(v, zero));
  }
#endif
  for (; i < N && P[i] < 0x80; ++i) Out[i] = P[i];
  return i;
}

// Whether [P, P + N) holds only bytes below 0x80.
bool IsAscii(const uint8_t* P, size_t N) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= N; i += 16)
    if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(P + i)))) return false;
#endif
  for (; i < N; ++i)
    if (P[i] >= 0x80) return false;
  return true;
}

bool IsCont(uint8_t B) { return (B & 0xC0) == 0x80; }

// The sequence that starts at P (P[0] >= 0x80, N >= 1) under strict UTF-8
// (no overlong forms, no surrogates, nothing above U+10FFFF): its Length
// when well-formed; else 0, with the length of its maximal malformed part,
// and whether that part merely ran into the end of the N bytes.
struct TSequence {
  size_t Length;
  size_t Malformed;
  bool Cut;
};

TSequence MeasureUtf8(const uint8_t* P, size_t N) {
  const uint8_t b = P[0];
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
  if (N > 1 && P[1] >= lo && P[1] <= hi) {
    k = 2;
    while (k < len && k < N && IsCont(P[k])) ++k;
  }
  if (k == len) return {len, 0, false};
  return {0, k, k == N};
}

// Each maximal part of a malformed sequence becomes one U+FFFD and the rest
// of the line is decoded on; four-byte forms become surrogate pairs.
size_t DecodeUtf8(const uint8_t* P, size_t N, char16_t* Out) {
  size_t i = 0, o = 0;
  while (i < N) {
    const uint8_t b = P[i];
    if (b < 0x80) {
      size_t n = AsciiRun(P + i, N - i, Out + o);
      i += n;
      o += n;
      continue;
    }
    if ((b & 0xF0) == 0xE0 && i + 2 < N && IsCont(P[i + 1]) && IsCont(P[i + 2])) {
      // The common three-byte form (all of Hangul), unless overlong or a
      // surrogate; those take the general path below.
      const char16_t c = char16_t((b & 0x0F) << 12 | (P[i + 1] & 0x3F) << 6 | (P[i + 2] & 0x3F));
      if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
        Out[o++] = c;
        i += 3;
        continue;
      }
    }
    const TSequence seq = MeasureUtf8(P + i, N - i);
    if (!seq.Length) {  // one U+FFFD; a bad continuation byte is read again
      Out[o++] = u'\uFFFD';
      i += seq.Malformed;
      continue;
    }
    const size_t len = seq.Length;
    uint32_t c = b & (0x7F >> len);
    for (size_t j = 1; j < len; ++j) c = c << 6 | (P[i + j] & 0x3F);
    if (c >= 0x10000) {
      c -= 0x10000;
      Out[o++] = char16_t(0xD800 | c >> 10);
      Out[o++] = char16_t(0xDC00 | (c & 0x3FF));
    } else {
      Out[o++] = char16_t(c);
    }
    i += len;
  }
  return o;
}

// ---- Splitting. ----------------------------------------------------------

// A zero byte (unit) is no line end: it is stored as this visible mark, so
// that nothing after it is hidden and lines stay zero-terminated.
constexpr char16_t kZeroMark = u'\u2400';

void MarkZeros(char16_t* P, size_t N) {
  std::replace(P, P + N, char16_t(0), kZeroMark);
}

TRun AddByteLines(TOVStringList& List, TCodec Codec, const uint8_t* P, size_t N, bool Final) {
  TRun run;
  // Only the ANSI decoder needs the code page's tables; they are built on
  // first use, which UTF-8 and ASCII files then never pay for.
  const AnsiTables* ansi = Codec == TCodec::Ansi ? &Ansi() : nullptr;
  size_t pos = 0;
  while (pos < N) {
    size_t e = pos + FindBreak(P + pos, N - pos);
    bool zeros = false;
    while (e < N && P[e] == 0) {
      zeros = true;
      e += 1 + FindBreak(P + e + 1, N - e - 1);
    }
    if (e == N && !Final) break;                        // the line goes on
    if (e + 1 == N && P[e] == 13 && !Final) break;      // CR: is an LF next?
    const uint8_t* line = P + pos;
    const size_t len = e - pos;
    // No byte becomes more than one unit (a four-byte UTF-8 form becomes
    // two), so the line is decoded straight into its place in the list.
    if (Codec == TCodec::AsciiOnly && !IsAscii(line, len)) {
      run.High = true;
      break;
    }
    char16_t* out = List.LineRoom(len);
    size_t units;
    if (Codec == TCodec::Utf8) units = DecodeUtf8(line, len, out);
    else if (Codec == TCodec::Ansi) units = AnsiDecode(*ansi, line, len, out);
    else units = WidenAscii(line, len, out);
    if (zeros) MarkZeros(out, units);
    List.AddDecoded(units);
    if (e == N) {
      pos = e;
      break;
    }
    if (P[e] == 13) ++e;
    if (e < N && P[e] == 10) ++e;
    pos = e;
  }
  run.Consumed = pos;
  return run;
}

TRun AddUnitLines(TOVStringList& List, bool BigEndian, const uint8_t* P, size_t N, bool Final) {
  TRun run;
  // A final odd byte is the low byte of one more unit.
  const size_t units = N / 2 + (Final ? N % 2 : 0);
  const char16_t lf = BigEndian ? 0x0A00 : 0x000A, cr = BigEndian ? 0x0D00 : 0x000D;
  std::vector<char16_t> padded;
  const char16_t* u = reinterpret_cast<const char16_t*>(P);
  if (N % 2 && Final) {
    // The piece ends in the middle of a unit: work on a copy with the zero
    // high byte added (rare: only an odd-sized file's end).
    padded.assign(units, 0);
    std::copy(P, P + N, reinterpret_cast<uint8_t*>(padded.data()));
    u = padded.data();
  }
  size_t pos = 0;
  while (pos < units) {
    size_t e = pos + FindBreak16(u + pos, units - pos, lf, cr);
    bool zeros = false;
    while (e < units && u[e] == 0) {
      zeros = true;
      e += 1 + FindBreak16(u + e + 1, units - e - 1, lf, cr);
    }
    if (e == units && !Final) break;
    if (e + 1 == units && u[e] == cr && !Final) break;
    const size_t len = e - pos;
    char16_t* out = List.LineRoom(len);
    if (BigEndian)
      for (size_t j = 0; j < len; ++j) out[j] = char16_t(u[pos + j] << 8 | u[pos + j] >> 8);
    else
      std::memcpy(out, u + pos, len * 2);
    if (zeros) MarkZeros(out, len);
    List.AddDecoded(len);
    if (e == units) {
      pos = e;
      break;
    }
    if (u[e] == cr) ++e;
    if (e < units && u[e] == lf) ++e;
    pos = e;
  }
  // A final odd byte was taken as a unit; otherwise a half unit waits.
  run.Consumed = Final && pos == units ? N : pos * 2;
  return run;
}

}  // namespace

TRun AddLines(TOVStringList& List, TCodec Codec, const uint8_t* P, size_t N, bool Final) {
  if (Codec == TCodec::Utf16LE || Codec == TCodec::Utf16BE)
    return AddUnitLines(List, Codec == TCodec::Utf16BE, P, N, Final);
  return AddByteLines(List, Codec, P, N, Final);
}

size_t CheckUtf8(const uint8_t* P, size_t N, bool& Bad) {
  size_t i = 0;
  while (i < N) {
#if defined(__SSE2__)
    while (i + 16 <= N && !_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(P + i))))
      i += 16;
    if (i >= N) break;
#endif
    if (P[i] < 0x80) {
      ++i;
      continue;
    }
    const TSequence seq = MeasureUtf8(P + i, N - i);
    if (!seq.Length) {
      if (!seq.Cut) Bad = true;  // a cut sequence is checked again with what follows
      return i;
    }
    const size_t len = seq.Length;
    i += len;
  }
  return i;
}

namespace {

// The test of LooksLikeUtf16 for one byte order.
bool LooksLikeUtf16In(const uint8_t* P, size_t N, bool Whole, bool BigEndian) {
  // The byte that is zero beside an ASCII character.
  const size_t asciiSide = BigEndian ? 0 : 1;
  size_t zeros = 0;
  bool lineFeed = false, high = false;  // high: the last unit was a high surrogate
  for (size_t i = 0; i < N; i += 2) {
    const char16_t u = BigEndian ? char16_t(P[i] << 8 | P[i + 1]) : char16_t(P[i + 1] << 8 | P[i]);
    if (u == 0) return false;
    const bool isLow = u >= 0xDC00 && u <= 0xDFFF;
    if (high != isLow) return false;
    high = u >= 0xD800 && u <= 0xDBFF;
    lineFeed = lineFeed || u == 0x000A;
    zeros += P[i + asciiSide] == 0;
  }
  // A high surrogate at a window's cut may have its partner after it.
  return lineFeed && zeros * 100 >= N && !(high && Whole);
}

}  // namespace

bool LooksLikeUtf16(const uint8_t* P, size_t N, bool Whole, bool& BigEndian) {
  N &= ~size_t(1);
  if (!std::memchr(P, 0, N)) return false;  // ANSI and UTF-8 texts stop here
  for (bool big : {false, true}) {
    if (LooksLikeUtf16In(P, N, Whole, big)) {
      BigEndian = big;
      return true;
    }
  }
  return false;
}

}  // namespace orvel::decode
