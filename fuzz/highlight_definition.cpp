// The highlighter with a definition file of any content: the bytes up to
// the first zero byte are the ".syn" file, the rest is the document. The
// walk must end and keep its marks in range whatever the definition says.
// The shipped definitions sit beside it, for the languages an HTML page
// embeds.
#include <filesystem>

#include "fuzz/HighlightSupport.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InstallSilentUI();
  static const std::string synDir = [] {
    const std::string dir = fuzz::ScratchDir() + "/syntax";
    std::filesystem::copy(ORVEL_SYNTAX_DIR, dir);
    return dir;
  }();
  fuzz::TBytes in(data, size);
  fuzz::WriteScratchFile("syntax/Fuzz.syn", in.Part());
  TOVSynHighlighter highlighter(synDir);
  highlighter.SetLang(u"Fuzz");
  fuzz::HighlightAndCheck(highlighter, in.Rest());
  return 0;
}
