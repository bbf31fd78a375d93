#pragma once
// The colours of the viewers, their settings and the style files.
#include <cstdint>

namespace orvel {

// Red in bits 0-7, green in bits 8-15, blue in bits 16-23.
using TColor = uint32_t;

constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;

}  // namespace orvel
