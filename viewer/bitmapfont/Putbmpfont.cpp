#include "viewer/bitmapfont/Putbmpfont.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/FileUtil.h"
#include "platform/PlatformUI.h"
#include "platform/ProgramFolder.h"
#include "viewer/bitmapfont/Codeconv.h"
#include "viewer/bitmapfont/FallbackFont.h"

namespace orvel {

// clang-format off
const uint8_t InitialIndex[32] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                                  19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const uint8_t MedialIndex[32] = {0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 6, 7, 8, 9, 10, 11,
                                 0, 0, 12, 13, 14, 15, 16, 17, 0, 0, 18, 19, 20, 21, 0, 0};
const uint8_t FinalIndex[32] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                15, 16, 0, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 0, 0};
const uint8_t InitialSetOpen[22] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 3, 3, 1, 2, 4, 4, 4, 2, 1, 3, 0};
const uint8_t InitialSetClosed[22] = {0, 5, 5, 5, 5, 5, 5, 5, 5, 6, 7, 7, 7, 6, 6, 7, 7, 7, 6, 6, 7, 5};
const uint8_t VowelSetOpen[20] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1};
const uint8_t VowelSetClosed[20] = {0, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 3, 3, 3};
const uint8_t FinalSet[22] = {0, 0, 2, 0, 2, 1, 2, 1, 2, 3, 0, 2, 1, 3, 3, 1, 2, 1, 3, 3, 1, 1};
// clang-format on

namespace {

TBitmapFontTables gTables;  // static storage: zero-filled until loaded

void Invert(void* data, size_t n) {
  auto* p = static_cast<uint8_t*>(data);
  for (size_t i = 0; i < n; ++i) p[i] = uint8_t(~p[i]);
}

// Reads at most limit bytes of the file; false when it cannot be opened.
bool ReadAtMost(const std::string& path, size_t limit, std::vector<uint8_t>& out) {
  std::string bytes;
  if (!ReadFileAtMost(path, limit, bytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

// Copies what the file holds (up to size bytes) over the table's start and
// returns how many bytes that was (0 for a missing file). The rest of the
// table keeps its old content, which is already in drawing form, so only
// the part read is inverted afterwards.
size_t ReadInto(const std::string& path, void* table, size_t size) {
  std::vector<uint8_t> bytes;
  if (!ReadAtMost(path, size, bytes)) return 0;
  if (!bytes.empty()) std::memcpy(table, bytes.data(), bytes.size());
  return bytes.size();
}

// The bad Hangul fonts already reported. The fonts are loaded again at
// every change of a font setting and once per viewer, so a file that is
// bad would otherwise be reported several times at each start; a file that
// loads well is forgotten, so it is reported again should it go bad.
std::set<std::string> gReportedBadFonts;

void LoadHangulFont(const std::string& path) {
  std::vector<uint8_t> bytes;
  // One byte more than the largest size tells a longer file apart.
  if (!ReadAtMost(path, size_t(kHanFontSize) + 1, bytes)) return;
  const uint8_t* p = bytes.data();
  if (int64_t(bytes.size()) == kHanFontSize) {
    std::memcpy(gTables.Initial, p, sizeof gTables.Initial);
    p += sizeof gTables.Initial;
    std::memcpy(gTables.Vowel, p, sizeof gTables.Vowel);
    p += sizeof gTables.Vowel;
    std::memcpy(gTables.Final, p, sizeof gTables.Final);
  } else if (int64_t(bytes.size()) == kHanFontSizeNoBlank) {
    auto readSets = [&p](auto& sets) {
      for (auto& set : sets) {
        std::memset(set[0], 0, 32);
        const size_t n = sizeof set - 32;
        std::memcpy(set[1], p, n);
        p += n;
      }
    };
    readSets(gTables.Initial);
    readSets(gTables.Vowel);
    readSets(gTables.Final);
  } else {
    if (gReportedBadFonts.insert(path).second)
      PlatformUI().ShowMessage(u"Invalid Font File", u"Font Loading Error", MsgIcon::Warning);
    return;
  }
  gReportedBadFonts.erase(path);
  Invert(gTables.Initial, sizeof gTables.Initial);
  Invert(gTables.Vowel, sizeof gTables.Vowel);
  Invert(gTables.Final, sizeof gTables.Final);
}

void LoadSymbolFont(const std::string& path) {
  // Larger files are cut to the table: their first 1,128 glyphs are read.
  size_t n = ReadInto(path, gTables.Symbol, sizeof gTables.Symbol);
  if (int64_t(n) == kSPCFontShortSize) {
    // Row 2 holds only its first 69 cells: move rows 3 and later to their
    // places, and leave the 25 cells the file lacks blank instead of showing
    // the first glyphs of row 3 there.
    constexpr int kFrom = 94 + 69, kTo = 2 * 94, kCount = 1053 - kFrom;
    std::memmove(gTables.Symbol[kTo], gTables.Symbol[kFrom], size_t(kCount) * 32);
    std::memset(gTables.Symbol[kFrom], 0, size_t(kTo - kFrom) * 32);
    n = size_t(kTo + kCount) * 32;
  }
  Invert(gTables.Symbol, n);
}

void CopyGlyph(const TGlyph16& glyph, TBitmapGlyph& out) { std::memcpy(out.Bits, glyph, 32); }

}  // namespace

const TBitmapFontTables& BitmapFontTables() { return gTables; }

std::string BitmapFontFolder() { return JoinPath(ProgramFolder(), "Fonts"); }

void LoadBitmapFontsFrom(const std::string& folder, const std::string& hanFont, const std::string& engFont,
                         const std::string& ksgFont, const std::string& spcFont) {
  auto path = [&folder](const std::string& name) { return FindIgnoringCase(folder, name); };
  if (!hanFont.empty()) LoadHangulFont(path(hanFont));
  if (!engFont.empty()) Invert(gTables.Latin, ReadInto(path(engFont), gTables.Latin, sizeof gTables.Latin));
  if (!ksgFont.empty()) {
    // Glyphs 0 .. 127 of the graphic font are never drawn.
    const size_t n = ReadInto(path(ksgFont), gTables.KSG, sizeof gTables.KSG);
    if (n > 128 * 32) Invert(gTables.KSG[128], n - 128 * 32);
  }
  if (!spcFont.empty()) LoadSymbolFont(path(spcFont));
  Invert(gTables.Hanja, ReadInto(path(kHanjaFontName), gTables.Hanja, sizeof gTables.Hanja));
  LoadFallbackFont(path(kFallbackFontName));
}

void LoadBitmapFonts(const std::string& hanFont, const std::string& engFont, const std::string& ksgFont,
                     const std::string& spcFont) {
  LoadBitmapFontsFrom(BitmapFontFolder(), hanFont, engFont, ksgFont, spcFont);
}

THangulParts HangulParts(uint16_t johab) {
  THangulParts p;
  p.Initial = InitialIndex[(johab >> 10) & 0x1F];
  p.Vowel = MedialIndex[(johab >> 5) & 0x1F];
  p.Final = FinalIndex[johab & 0x1F];
  p.InitialSet = p.Final == 0 ? InitialSetOpen[p.Vowel] : InitialSetClosed[p.Vowel];
  p.VowelSet = p.Final == 0 ? VowelSetOpen[p.Initial] : VowelSetClosed[p.Initial];
  p.FinalSet = FinalSet[p.Vowel];
  return p;
}

TBitmapGlyph BitmapGlyphOfCode(uint16_t code, bool twoBytes) {
  TBitmapGlyph g;
  std::memset(g.Bits, 0xFF, sizeof g.Bits);
  if (!twoBytes) {
    g.Width = 8;
    for (int row = 0; row < 16; ++row) g.Bits[row * 2] = gTables.Latin[code & 0xFF][row];
    return g;
  }
  const int h = code >> 8, l = code & 0xFF;
  if (h == 0xD4 && l >= 0x80) {
    CopyGlyph(gTables.KSG[l], g);
    return g;
  }
  const int k = l <= 0x7E ? l - 0x31 : l - 0x43;
  if (h >= 0xD9 && h <= 0xDE) {
    const int i = (h - 0xD9) * 188 + k;
    if (i >= 0 && i < kSymbolGlyphs) CopyGlyph(gTables.Symbol[i], g);
    return g;
  }
  if (h >= 0xE0 && h <= 0xF9) {
    const int i = (h - 0xE0) * 188 + k;
    if (i >= 0 && i < kHanjaGlyphs) CopyGlyph(gTables.Hanja[i], g);
    return g;
  }
  const THangulParts p = HangulParts(code);
  const uint8_t* a = gTables.Initial[p.InitialSet][p.Initial];
  const uint8_t* b = gTables.Vowel[p.VowelSet][p.Vowel];
  const uint8_t* c = gTables.Final[p.FinalSet][p.Final];
  for (int i = 0; i < 32; ++i) g.Bits[i] = a[i] & b[i] & c[i];
  return g;
}

TBitmapGlyph BitmapGlyphOfChar(char16_t ch) {
  const AnsiTables& t = Ansi();
  uint16_t code = t.code[ch];
  TBitmapGlyph fallback;
  if (code == '?' && ch != u'?' && FallbackGlyph(ch, fallback)) return fallback;
  if (t.byteCount[ch] < 2) return BitmapGlyphOfCode(code, false);
  KSCodeToJohab(code);
  return BitmapGlyphOfCode(code, true);
}

}  // namespace orvel
