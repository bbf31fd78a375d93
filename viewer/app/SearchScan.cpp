#include "viewer/app/SearchScan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

#if defined(__x86_64__)
#include <immintrin.h>
#define ORVEL_SCAN_X86 1
#endif

namespace orvel::scan {
namespace {

// ---- How common units are. ------------------------------------------------

// ASCII from the most common to the least, as counted over English prose,
// C++ and log files; what is not listed (control characters) is rare.
constexpr std::u16string_view kAsciiByUse =
    u" etaoinsrlhdcumpfg0y1w.b2,v=-_/:\t3k5x4(9)876\"STAECIRNOLDPMF;'BUGHW*>{}<[]jq|KVYzXZJQ#$&!+%@?~^`\\";

// The Hangul syllables that make up most of Korean prose, most common first.
constexpr std::u16string_view kHangulByUse =
    u"이다는에의하고가로지서기을를한사어리자니도대수아들정나시인전일게해만있것보없제상부주요까라그소동"
    u"문장우면비여국회합세내성마구말생원위거중오무모계경개공미심실방물안반식연결과화조분교스트";

std::array<uint8_t, 0x10000> BuildRanks() {
  std::array<uint8_t, 0x10000> r{};
  for (uint32_t c = 0; c < 0x10000; ++c) {
    if (c < 0x80) r[c] = 8;
    else if (c >= 0xAC00 && c <= 0xD7A3) r[c] = 110;  // a Hangul syllable
    else if (c >= 0x4E00 && c <= 0x9FFF) r[c] = 70;   // a Han character
    else r[c] = 50;
  }
  for (size_t i = 0; i < kAsciiByUse.size(); ++i) r[kAsciiByUse[i]] = uint8_t(std::max<int>(20, 255 - int(i) * 2));
  for (size_t i = 0; i < kHangulByUse.size(); ++i) r[kHangulByUse[i]] = uint8_t(190 - i / 4);
  return r;
}

// ---- The loops. -----------------------------------------------------------

template <class Unit>
bool Fits(const TProbe& p, Unit c) {
  return c == p.Units[0] || c == p.Units[1] || c == p.Units[2] || c == p.Units[3];
}

template <class Unit>
bool FitsAt(const TKey& k, const Unit* s) {
  return Fits(k.A, s[k.A.Offset]) && Fits(k.B, s[k.B.Offset]);
}

template <class Unit>
const Unit* NextPlain(const TKey& k, const Unit* s, const Unit* last) {
  for (; s <= last; ++s)
    if (FitsAt(k, s)) return s;
  return nullptr;
}

template <class Unit>
const Unit* PrevPlain(const TKey& k, const Unit* s, const Unit* first) {
  for (;; --s) {
    if (FitsAt(k, s)) return s;
    if (s == first) return nullptr;
  }
}

#ifdef ORVEL_SCAN_X86
// The same loops over 8 or 16 (SSE2) or 16 or 32 (AVX2) positions at a
// time, of 16-bit or 8-bit units: a mask with a bit per byte set where the
// position's unit passes probe A, then B (kStarts keeps one bit per
// position); probe B is read only where A passed somewhere.

struct TSse2 {
  using Unit = char16_t;
  using V = __m128i;
  static constexpr int kWidth = 8;
  static constexpr uint32_t kStarts = 0x5555u;
  static V Load(const Unit* s) { return _mm_loadu_si128(reinterpret_cast<const V*>(s)); }
  static V Splat(char16_t c) { return _mm_set1_epi16(short(c)); }
  static V Eq(V a, V b) { return _mm_cmpeq_epi16(a, b); }
  static V Or(V a, V b) { return _mm_or_si128(a, b); }
  static uint32_t Bits(V v) { return uint32_t(_mm_movemask_epi8(v)); }
};

struct TSse2Bytes : TSse2 {
  using Unit = uint8_t;
  static constexpr int kWidth = 16;
  static constexpr uint32_t kStarts = 0xFFFFu;
  static V Load(const Unit* s) { return _mm_loadu_si128(reinterpret_cast<const V*>(s)); }
  static V Splat(char16_t c) { return _mm_set1_epi8(char(c)); }
  static V Eq(V a, V b) { return _mm_cmpeq_epi8(a, b); }
};

#define ORVEL_AVX2 __attribute__((target("avx2")))
struct TAvx2 {
  using Unit = char16_t;
  using V = __m256i;
  static constexpr int kWidth = 16;
  static constexpr uint32_t kStarts = 0x55555555u;
  ORVEL_AVX2 static V Load(const Unit* s) { return _mm256_loadu_si256(reinterpret_cast<const V*>(s)); }
  ORVEL_AVX2 static V Splat(char16_t c) { return _mm256_set1_epi16(short(c)); }
  ORVEL_AVX2 static V Eq(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
  ORVEL_AVX2 static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  ORVEL_AVX2 static uint32_t Bits(V v) { return uint32_t(_mm256_movemask_epi8(v)); }
};

struct TAvx2Bytes : TAvx2 {
  using Unit = uint8_t;
  static constexpr int kWidth = 32;
  static constexpr uint32_t kStarts = 0xFFFFFFFFu;
  ORVEL_AVX2 static V Load(const Unit* s) { return _mm256_loadu_si256(reinterpret_cast<const V*>(s)); }
  ORVEL_AVX2 static V Splat(char16_t c) { return _mm256_set1_epi8(char(c)); }
  ORVEL_AVX2 static V Eq(V a, V b) { return _mm256_cmpeq_epi8(a, b); }
};

#define ORVEL_SCAN_LOOPS(T, TARGET)                                                           \
  TARGET static uint32_t Mask##T(const T::Unit* s, const T::V* u) {                           \
    const T::V v = T::Load(s);                                                                \
    const T::V low = T::Or(T::Eq(v, u[0]), T::Eq(v, u[1]));                                   \
    return T::Bits(T::Or(low, T::Or(T::Eq(v, u[2]), T::Eq(v, u[3]))));                        \
  }                                                                                           \
  TARGET const T::Unit* Next##T(const TKey& k, const T::Unit* s, const T::Unit* last) {       \
    constexpr int kBytes = int(sizeof(T::Unit));                                              \
    T::V a[4], b[4];                                                                          \
    for (int i = 0; i < 4; ++i) a[i] = T::Splat(k.A.Units[i]), b[i] = T::Splat(k.B.Units[i]); \
    for (; last - s >= T::kWidth - 1; s += T::kWidth) {                                       \
      uint32_t m = Mask##T(s + k.A.Offset, a);                                                \
      if (!m) continue;                                                                       \
      m &= Mask##T(s + k.B.Offset, b) & T::kStarts;                                           \
      if (m) return s + std::countr_zero(m) / kBytes;                                         \
    }                                                                                         \
    return s <= last ? NextPlain(k, s, last) : nullptr;                                       \
  }                                                                                           \
  TARGET const T::Unit* Prev##T(const TKey& k, const T::Unit* s, const T::Unit* first) {      \
    constexpr int kBytes = int(sizeof(T::Unit));                                              \
    T::V a[4], b[4];                                                                          \
    for (int i = 0; i < 4; ++i) a[i] = T::Splat(k.A.Units[i]), b[i] = T::Splat(k.B.Units[i]); \
    for (; s - first >= T::kWidth - 1; s -= T::kWidth) {                                      \
      const T::Unit* base = s - (T::kWidth - 1);                                              \
      uint32_t m = Mask##T(base + k.A.Offset, a);                                             \
      if (!m) continue;                                                                       \
      m &= Mask##T(base + k.B.Offset, b) & T::kStarts;                                        \
      if (m) return base + (31 - std::countl_zero(m)) / kBytes;                               \
    }                                                                                         \
    return s >= first ? PrevPlain(k, s, first) : nullptr;                                     \
  }

ORVEL_SCAN_LOOPS(TSse2, )
ORVEL_SCAN_LOOPS(TSse2Bytes, )
ORVEL_SCAN_LOOPS(TAvx2, ORVEL_AVX2)
ORVEL_SCAN_LOOPS(TAvx2Bytes, ORVEL_AVX2)
#undef ORVEL_SCAN_LOOPS
#undef ORVEL_AVX2
#endif

TLevel DetectLevel() {
#ifdef ORVEL_SCAN_X86
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? TLevel::Avx2 : TLevel::Sse2;
#else
  return TLevel::Plain;
#endif
}

TLevel& level() {
  static TLevel level = BestLevel();
  return level;
}

}  // namespace

TLevel BestLevel() {
  static const TLevel best = DetectLevel();
  return best;
}

TLevel GetLevel() { return level(); }

void SetLevel(TLevel l) { level() = l > BestLevel() ? BestLevel() : l; }

uint8_t UnitRank(char16_t c) {
  static const std::array<uint8_t, 0x10000> ranks = BuildRanks();
  return ranks[c];
}

bool ChooseKey(const char16_t (*variants)[4], const int32_t* counts, int32_t length, TKey& key) {
  // A position's cost: its most common variant, and a little for each more
  // variant (each one lets more places pass).
  auto cost = [&](int32_t i) {
    int c = 0;
    for (int32_t v = 0; v < counts[i]; ++v) c = std::max<int>(c, UnitRank(variants[i][v]));
    return c + 8 * (counts[i] - 1);
  };
  // The rarest position first; then the rarest other position, preferring
  // one with another unit (a repeat of the first unit filters little).
  int32_t first = -1;
  for (int32_t i = 0; i < length; ++i)
    if (counts[i] > 0 && (first < 0 || cost(i) < cost(first))) first = i;
  if (first < 0) return false;
  int32_t second = -1;
  bool secondDiffers = false;
  for (int32_t i = 0; i < length; ++i) {
    if (counts[i] <= 0 || i == first) continue;
    const bool differs = variants[i][0] != variants[first][0];
    if (second < 0 || (differs && !secondDiffers) || (differs == secondDiffers && cost(i) < cost(second))) {
      second = i;
      secondDiffers = differs;
    }
  }
  if (second < 0) second = first;
  auto probe = [&](int32_t i) {
    TProbe p;
    p.Offset = i;
    p.Count = counts[i];
    for (int v = 0; v < 4; ++v) p.Units[v] = variants[i][v < counts[i] ? v : 0];
    return p;
  };
  key.A = probe(first);
  key.B = probe(second);
  return true;
}

const char16_t* NextCandidate(const TKey& key, const char16_t* from, const char16_t* last) {
  if (from > last) return nullptr;
#ifdef ORVEL_SCAN_X86
  if (level() == TLevel::Avx2) return NextTAvx2(key, from, last);
  if (level() == TLevel::Sse2) return NextTSse2(key, from, last);
#endif
  return NextPlain(key, from, last);
}

const char16_t* PrevCandidate(const TKey& key, const char16_t* from, const char16_t* first) {
  if (from < first) return nullptr;
#ifdef ORVEL_SCAN_X86
  if (level() == TLevel::Avx2) return PrevTAvx2(key, from, first);
  if (level() == TLevel::Sse2) return PrevTSse2(key, from, first);
#endif
  return PrevPlain(key, from, first);
}

const uint8_t* NextCandidate(const TKey& key, const uint8_t* from, const uint8_t* last) {
  if (from > last) return nullptr;
#ifdef ORVEL_SCAN_X86
  if (level() == TLevel::Avx2) return NextTAvx2Bytes(key, from, last);
  if (level() == TLevel::Sse2) return NextTSse2Bytes(key, from, last);
#endif
  return NextPlain(key, from, last);
}

const uint8_t* PrevCandidate(const TKey& key, const uint8_t* from, const uint8_t* first) {
  if (from < first) return nullptr;
#ifdef ORVEL_SCAN_X86
  if (level() == TLevel::Avx2) return PrevTAvx2Bytes(key, from, first);
  if (level() == TLevel::Sse2) return PrevTSse2Bytes(key, from, first);
#endif
  return PrevPlain(key, from, first);
}

}  // namespace orvel::scan
