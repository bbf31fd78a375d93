// The HTML page of a highlighted document: the first byte chooses one of the
// shipped languages, the rest is the document (UTF-8). The page written in
// bands by several threads must be the page written in one piece.

#include "fuzz/HighlightSupport.h"
#include "viewer/export/HtmlExport.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InstallSilentUI();
  fuzz::TBytes in(data, size);
  TOVSynHighlighter highlighter(ORVEL_SYNTAX_DIR);
  fuzz::SetShippedLanguage(highlighter, in.Byte());
  const std::string_view text = in.Rest();
  TOVSynStringList lines;
  lines.SetUtf8TextStr(text.data(), int64_t(text.size()));
  ORVEL_FUZZ_CHECK(highlighter.Execute(&lines));
  const std::string whole = BuildHtmlPage(lines, highlighter, "f", {int64_t(1) << 40, 1});
  ORVEL_FUZZ_CHECK(BuildHtmlPage(lines, highlighter, "f", {1, 3}) == whole);
  ORVEL_FUZZ_CHECK(BuildHtmlPage(lines, highlighter, "f", {40, 2}) == whole);
  return 0;
}
