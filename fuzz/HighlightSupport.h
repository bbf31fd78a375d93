#pragma once
// The shipped languages, and the highlighter run over a document with the
// checks that every mark it writes names a style of a slot in use, and that
// a second run over the same document (as after a refresh) writes the same
// marks.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/Utf.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/highlight/Ovsynhighlighter.h"

namespace orvel::fuzz {

// The names of the definitions in data/syntax, sorted.
inline std::vector<std::u16string> ShippedLanguages() {
  std::vector<std::u16string> names;
  for (const auto& entry : std::filesystem::directory_iterator(ORVEL_SYNTAX_DIR))
    if (entry.path().extension() == ".syn") names.push_back(FromUtf8(entry.path().stem().string()));
  std::sort(names.begin(), names.end());
  if (names.empty()) std::abort();
  return names;
}

// Gives highlighter the shipped language that byte chooses.
inline void SetShippedLanguage(TOVSynHighlighter& highlighter, uint8_t byte) {
  static const std::vector<std::u16string> languages = ShippedLanguages();
  highlighter.SetLang(languages[byte % languages.size()]);
}

inline void HighlightAndCheck(TOVSynHighlighter& highlighter, std::string_view text) {
  TOVSynStringList lines;
  lines.SetUtf8TextStr(text.data(), int64_t(text.size()));
  ORVEL_FUZZ_CHECK(highlighter.Execute(&lines));
  const int limit = highlighter.GetLangCount() * kStylesPerLang;
  std::vector<int16_t> first;
  for (int32_t row = 0; row < lines.GetCount(); ++row) {
    const int16_t* ids = lines.GetStyles(row);
    for (int32_t col = 0; col < lines.GetLength(row); ++col) ORVEL_FUZZ_CHECK(std::abs(ids[col]) < limit);
    first.insert(first.end(), ids, ids + lines.GetLength(row));
  }
  ORVEL_FUZZ_CHECK(highlighter.Execute(&lines));
  std::vector<int16_t> second;
  for (int32_t row = 0; row < lines.GetCount(); ++row)
    second.insert(second.end(), lines.GetStyles(row), lines.GetStyles(row) + lines.GetLength(row));
  ORVEL_FUZZ_CHECK(first == second);
}

}  // namespace orvel::fuzz
