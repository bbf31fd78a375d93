#include "viewer/bitmapfont/FallbackFont.h"

#include <array>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/FileUtil.h"

namespace orvel {
namespace {

constexpr size_t kCodes = 0x10000;

struct TFallback {
  std::vector<uint8_t> File;  // empty, or kFallbackFontSize bytes as in the file
  uint32_t Generation = 0;    // counts loads, so the cell table knows when to follow
};
TFallback gFallback;

uint8_t Width(char16_t ch) { return gFallback.File.empty() ? 0 : gFallback.File[ch]; }

}  // namespace

void LoadFallbackFont(const std::string& path) {
  // Read as every data file is: a regular file only, never waited for.
  std::string read;
  std::vector<uint8_t> bytes;
  if (ReadFileAtMost(path, size_t(kFallbackFontSize) + 1, read) && int64_t(read.size()) == kFallbackFontSize)
    bytes.assign(read.begin(), read.end());
  for (size_t i = 0; i < bytes.size() && i < kCodes; ++i)
    if (bytes[i] != 8 && bytes[i] != 16) bytes[i] = 0;
  gFallback.File = std::move(bytes);
  ++gFallback.Generation;
}

const uint8_t* BitmapCells() {
  static std::array<uint8_t, kCodes> cells;
  static int builtCodePage = 0;
  static uint32_t builtGeneration = 0;
  static bool built = false;
  const AnsiTables& t = Ansi();
  if (!built || builtCodePage != t.codePage || builtGeneration != gFallback.Generation) {
    for (size_t u = 0; u < kCodes; ++u) {
      const bool represented = t.code[u] != '?' || u == '?';
      const uint8_t width = represented ? 0 : Width(char16_t(u));
      cells[u] = width ? uint8_t(width / 8) : t.byteCount[u];
    }
    builtCodePage = t.codePage;
    builtGeneration = gFallback.Generation;
    built = true;
  }
  return cells.data();
}

bool FallbackGlyph(char16_t ch, TBitmapGlyph& out) {
  const uint8_t width = Width(ch);
  if (!width) return false;
  const uint8_t* bits = gFallback.File.data() + kCodes + size_t(ch) * 32;
  for (int i = 0; i < 32; ++i) out.Bits[i] = uint8_t(~bits[i]);  // drawing form: 0 = ink
  out.Width = width;
  return true;
}

}  // namespace orvel
