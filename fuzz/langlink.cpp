// The language registry "langlink.ini" read from any bytes, and extensions
// looked up in the table it gives.
#include "fuzz/FuzzSupport.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf.h"
#include "viewer/highlight/LangLinks.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path =
      fuzz::WriteScratchFile("langlink.ini", std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<std::u16string> lines = ReadLangLinkLines(path);
  const TLangLinks links = ParseLangLinks(lines);
  ORVEL_FUZZ_CHECK(links.MenuNames.size() == lines.size());
  for (const std::u16string& entry : links.ExtLangMap) {
    const size_t eq = entry.find(u'=');
    ORVEL_FUZZ_CHECK(entry.starts_with(u'.') && eq != std::u16string::npos);
    // The first entry of an extension decides its language.
    const std::u16string_view ext = std::u16string_view(entry).substr(0, eq);
    const int32_t first = FindExtEntry(links.ExtLangMap, ext);
    ORVEL_FUZZ_CHECK(first >= 0 &&
                     LangOfExtension(links.ExtLangMap, ext) ==
                         links.ExtLangMap[size_t(first)].substr(links.ExtLangMap[size_t(first)].find(u'=') + 1));
  }
  // The bytes as a path: both extension rules agree on it.
  const std::string asPath(reinterpret_cast<const char*>(data), size);
  const std::u16string ext = ExtensionOf(asPath);
  ORVEL_FUZZ_CHECK(ext.empty() || ext.starts_with(u'.'));
  ORVEL_FUZZ_CHECK(ext == FromUtf8(ExtractFileExt(asPath)));
  LangOfExtension(links.ExtLangMap, ext);
  return 0;
}
