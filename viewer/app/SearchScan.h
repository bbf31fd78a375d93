#pragma once
// The inner loop of text search: finding the places where two chosen units
// of a search text (each in up to four case variants) sit at their offsets,
// over a long run of text (UTF-16, or one byte a unit for units below
// 0x100), many positions at a time. The units are chosen by how rare they
// are in ordinary text, so that few places pass and the full comparison
// (in Search.cpp) runs seldom.
//
// The loop uses AVX2 where the processor has it, SSE2 otherwise, chosen
// once at run time; a plain loop serves any other processor.
#include <cstdint>

namespace orvel::scan {

enum class TLevel : uint8_t { Plain, Sse2, Avx2 };

// The best loop this processor can run.
TLevel BestLevel();
// The loop in use (BestLevel unless lowered with SetLevel).
TLevel GetLevel();
// Chooses the loop, at most BestLevel (tests compare the loops).
void SetLevel(TLevel level);

// One unit of the search text: its offset in the text and the units that
// match it (Units[Count..3] repeat Units[0], so the loops may test all four).
struct TProbe {
  int32_t Offset = 0;
  int32_t Count = 0;
  char16_t Units[4] = {};
};

// The two probes every candidate must pass (B may be A again).
struct TKey {
  TProbe A, B;
};

// The key of a text of length units (length > 0) whose unit i is matched by
// the counts[i] units variants[i][..] (at most four each; 0 means "more than
// four": that position is not used as a probe). False when no position can
// be a probe.
bool ChooseKey(const char16_t (*variants)[4], const int32_t* counts, int32_t length, TKey& key);

// How common a unit is in text: 0 rarest, 255 most common. Estimated from
// English prose, program code, logs and Korean prose.
uint8_t UnitRank(char16_t c);

// The first position s in [from, last] at which key fits (s + A.Offset
// holds one of A's units and s + B.Offset one of B's), or null. The text
// must be readable up to last + the larger offset.
const char16_t* NextCandidate(const TKey& key, const char16_t* from, const char16_t* last);
// The last position s in [first, from] at which key fits, or null; the
// same reading bound (from + the larger offset).
const char16_t* PrevCandidate(const TKey& key, const char16_t* from, const char16_t* first);
// The same over text of one byte a unit; the key's units must all be
// below 0x100.
const uint8_t* NextCandidate(const TKey& key, const uint8_t* from, const uint8_t* last);
const uint8_t* PrevCandidate(const TKey& key, const uint8_t* from, const uint8_t* first);

}  // namespace orvel::scan
