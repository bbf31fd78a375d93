// The HTML page of a highlighted document: the first byte chooses one of the
// shipped languages, the rest is the document (UTF-8). The page written in
// bands by several threads must be the page written in one piece.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/Utf.h"
#include "viewer/app/HtmlExport.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/highlight/Ovsynhighlighter.h"

using namespace orvel;

namespace {

std::vector<std::u16string> ShippedLanguages() {
  std::vector<std::u16string> names;
  for (const auto& entry : std::filesystem::directory_iterator(ORVEL_SYNTAX_DIR))
    if (entry.path().extension() == ".syn") names.push_back(FromUtf8(entry.path().stem().string()));
  std::sort(names.begin(), names.end());
  if (names.empty()) std::abort();
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InstallSilentUI();
  static const std::vector<std::u16string> languages = ShippedLanguages();
  fuzz::TBytes in(data, size);
  TOVSynHighlighter highlighter(ORVEL_SYNTAX_DIR);
  highlighter.SetLang(languages[in.Byte() % languages.size()]);
  const std::string_view text = in.Rest();
  TOVSynStringList lines;
  lines.SetUtf8TextStr(text.data(), int64_t(text.size()));
  ORVEL_FUZZ_CHECK(highlighter.Execute(&lines));
  const std::string whole = BuildHtmlPage(lines, highlighter, "f", {int64_t(1) << 40, 1});
  ORVEL_FUZZ_CHECK(BuildHtmlPage(lines, highlighter, "f", {1, 3}) == whole);
  ORVEL_FUZZ_CHECK(BuildHtmlPage(lines, highlighter, "f", {40, 2}) == whole);
  return 0;
}
