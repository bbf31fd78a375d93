#pragma once
// The contact sheet of the font benchmark: a line of text at twice the size,
// then each syllable of a list as the viewer draws it from the loaded
// default.han, the same with its differences from Unifont marked, and
// Unifont's own glyph.
#include <string>
#include <vector>

#include "tools/fontgen/UnifontHex.h"

namespace orvel::fontbench {

// Syllables 0 in shown leave their cell blank. False when the PNG cannot be
// written.
bool WriteContactSheet(const std::string& path, const std::u16string& sample, const std::u16string& shown,
                       const std::vector<fontgen::TGlyphBits>& unifont);

constexpr size_t kSheetColumns = 12;

}  // namespace orvel::fontbench
