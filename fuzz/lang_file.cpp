// renewscout's language files: any bytes decoded as a ".uclang" file, its
// texts looked up and walked as the rich label's mark-up; and a language
// name from the command line, which must never find a file outside the
// lang folder.
#include <filesystem>

#include "checker/LangFile.h"
#include "checker/Markup.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Utf.h"

using namespace orvel;

namespace {

// A program folder with an English file in lang/ and look-alike files
// beside and above that folder.
const std::string& AppDir() {
  static const std::string dir = [] {
    const std::string app = fuzz::ScratchDir() + "/app";
    std::filesystem::create_directories(app + "/lang/sub");
    fuzz::WriteScratchFile("app/lang/English.uclang", "100=Hello\n");
    fuzz::WriteScratchFile("app/lang/sub/Inner.uclang", "100=Inner\n");
    fuzz::WriteScratchFile("app/Outside.uclang", "100=Outside\n");
    fuzz::WriteScratchFile("Outside.uclang", "100=Outside\n");
    return app;
  }();
  return dir;
}

// The label's walk over a text: whole characters, never more than the text.
void WalkLabelText(const std::u16string& text) {
  TMarkState state;
  size_t units = 0;
  WalkMarkup(text, state, true, [&](std::u16string_view ch, const TMarkState&) {
    ORVEL_FUZZ_CHECK(ch.size() == 1 || ch.size() == 2);
    units += ch.size();
  });
  ORVEL_FUZZ_CHECK(units <= text.size());
  ORVEL_FUZZ_CHECK(GetTextOnly(text).size() <= text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::TBytes in(data, size);
  const std::u16string name = FromUtf8(in.Part());
  const std::string found = FindLangFile(AppDir(), name);
  ORVEL_FUZZ_CHECK(found.empty() || found.rfind(AppDir() + "/lang/", 0) == 0);
  ORVEL_FUZZ_CHECK(found.find("/..") == std::string::npos && found.find("/sub/") == std::string::npos);

  const std::vector<std::u16string> lines = DecodeLangFile(in.Rest());
  for (int id = 100; id <= 120; ++id) WalkLabelText(LookupLangText(lines, id));
  for (const std::u16string& line : lines) WalkLabelText(line);
  if (!lines.empty()) {
    const std::u16string& pattern = lines.front();
    for (const std::u16string& line : lines) {
      const std::u16string replaced = WideReplaceAll(line, pattern, u"");
      ORVEL_FUZZ_CHECK(replaced.size() <= line.size());
      if (pattern.empty()) ORVEL_FUZZ_CHECK(replaced == line);
    }
  }
  return 0;
}
