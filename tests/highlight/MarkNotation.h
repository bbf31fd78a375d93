#pragma once
// Helpers for the highlighting tests: a document from text, and the marks a
// highlighter wrote shown inline. A start mark +N is written "[+N]" before
// its character and an end mark -N "[-N]" after it, so
//   "[+7]int[-7] x = [+1]10[-1];"
// is the keyword int (style 7) and the number 10 (style 1).
#include <string>
#include <string_view>
#include <vector>

#include "platform/Utf.h"
#include "support/TempDir.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/highlight/Ovsynhighlighter.h"

namespace orvel::test {

// Lines split at "\n" (a final "\n" makes a last empty line).
inline void FillLines(TOVSynStringList& lines, std::string_view text) {
  size_t start = 0;
  for (;;) {
    size_t nl = text.find('\n', start);
    lines.Add(FromUtf8(text.substr(start, nl == std::string_view::npos ? nl : nl - start)).c_str());
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
}

inline std::string RenderMarks(const TOVSynStringList& lines) {
  std::string out;
  for (int32_t row = 0; row < lines.GetCount(); ++row) {
    if (row) out += '\n';
    std::u16string_view line(lines.Get(row));
    for (size_t col = 0; col < line.size(); ++col) {
      const int16_t id = lines.GetStyleID(row, int32_t(col));
      if (id > 0) out += "[+" + std::to_string(id) + "]";
      out += ToUtf8(line.substr(col, 1));
      if (id < 0) out += "[-" + std::to_string(-id) + "]";
    }
  }
  return out;
}

// A syntax folder with the given language files.
struct SyntaxFolder {
  TempDir dir;
  void Add(const std::string& fileName, std::string_view text) const { dir.Write(fileName, text); }
  std::string Path() const { return dir.Path(); }
};

// Highlights text as lang with the files of folder and returns the marks.
inline std::string Highlight(const std::string& folder, std::u16string_view lang, std::string_view text) {
  TOVSynHighlighter hl(folder);
  hl.SetLang(lang);
  TOVSynStringList lines;
  FillLines(lines, text);
  hl.Execute(&lines);
  return RenderMarks(lines);
}

}  // namespace orvel::test
