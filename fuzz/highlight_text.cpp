// The highlighter over any text, in a shipped language: the first byte
// chooses one of the definitions of data/syntax, the rest is the document
// (UTF-8).
#include <algorithm>
#include <filesystem>
#include <vector>

#include "fuzz/HighlightSupport.h"
#include "platform/Utf.h"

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
  fuzz::HighlightAndCheck(highlighter, in.Rest());
  return 0;
}
