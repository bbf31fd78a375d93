#pragma once
// The highlighter run over a document, with the checks that every mark it
// writes names a style of a slot in use, and that a second run over the
// same document (as after a refresh) writes the same marks.
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/highlight/Ovsynhighlighter.h"

namespace orvel::fuzz {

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
