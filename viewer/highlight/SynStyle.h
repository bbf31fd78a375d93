#pragma once
// The style vocabulary of the whole program and the style table of one
// language.
//
// A language has 17 styles (local IDs 0-16). A highlighter holds up to ten
// languages in numbered slots; a global style ID is slot * 17 + local ID.
// The highlighter marks a span of text in the styled line list with +ID on
// its first character and -ID on its last; a one-character span carries
// only -ID. Spans nest, and a span whose end was never found has no end
// mark, so readers replay the marks as a stack of open spans.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Color.h"

namespace orvel {

constexpr int kStylesPerLang = 17;
constexpr int kMaxLangSlots = 10;
constexpr int kKeywordGroups = 10;

// Local style IDs.
enum : int16_t {
  ssNormal = 0,
  ssNumber = 1,
  ssComment = 2,
  ssString1 = 3,
  ssString2 = 4,
  ssLineNum = 5,
  ssHTMLValue = 6,
  ssItem0 = 7,  // keyword group g colours its words with ssItem0 + g
};

constexpr int16_t GlobalStyleID(int slot, int localID) { return int16_t(slot * kStylesPerLang + localID); }
constexpr int LocalStyleOf(int globalID) { return globalID % kStylesPerLang; }
constexpr int SlotOfStyle(int globalID) { return globalID / kStylesPerLang; }

// The key of a local style in a style file: "Normal" ... "HTMLValue", then
// "Item0" ... "Item9". The first seven are also the names shown to the user.
const char16_t* StyleKeyName(int localID);

struct TOVSynStyleColors {
  TColor Text = kBlack;
  TColor Back = kWhite;
  bool operator==(const TOVSynStyleColors&) const = default;
};

// "#RRGGBB" from a colour (upper-case digits; bits 24-31 ignored).
std::u16string ColorToHexCode(TColor color);
// The colour of "#RRGGBB". The first character is not examined and
// characters after the seventh are ignored; a component whose two
// characters are missing or not hexadecimal reads as 0.
TColor HexCodeToColor(std::u16string_view text);

// The style table of one language: 17 pairs of text and background colour.
class TOVSynLangStyle {
 public:
  TOVSynLangStyle() { Init(); }

  // Black text on white for every style.
  void Init();
  // Reads a style file; when no file exists at path the table is left as
  // it is. Returns whether a file was read.
  bool LoadFromFile(const std::string& path);
  // Writes all 17 styles as a style file (UTF-8, CR LF), replacing the file
  // through a temporary file. Throws EOrvelError when it cannot be written.
  void SaveToFile(const std::string& path) const;
  // The text of the file SaveToFile writes.
  std::string SaveToText() const;

  const TOVSynStyleColors& Get(int localID) const { return FColors[localID]; }
  void Set(int localID, TOVSynStyleColors colors) { FColors[localID] = colors; }

 private:
  TOVSynStyleColors FColors[kStylesPerLang];
};

}  // namespace orvel
