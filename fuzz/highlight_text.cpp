// The highlighter over any text, in a shipped language: the first byte
// chooses one of the definitions of data/syntax, the rest is the document
// (UTF-8).

#include "fuzz/HighlightSupport.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InstallSilentUI();
  fuzz::TBytes in(data, size);
  TOVSynHighlighter highlighter(ORVEL_SYNTAX_DIR);
  fuzz::SetShippedLanguage(highlighter, in.Byte());
  fuzz::HighlightAndCheck(highlighter, in.Rest());
  return 0;
}
