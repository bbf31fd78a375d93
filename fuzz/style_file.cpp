// A style file (".sty") read from any bytes; what SaveToText writes must
// read back to the same table.
#include "fuzz/FuzzSupport.h"
#include "viewer/highlight/SynStyle.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path =
      fuzz::WriteScratchFile("style.sty", std::string_view(reinterpret_cast<const char*>(data), size));
  TOVSynLangStyle style;
  ORVEL_FUZZ_CHECK(style.LoadFromFile(path));

  TOVSynLangStyle again;
  ORVEL_FUZZ_CHECK(again.LoadFromFile(fuzz::WriteScratchFile("saved.sty", style.SaveToText())));
  for (int id = 0; id < kStylesPerLang; ++id) {
    ORVEL_FUZZ_CHECK(again.Get(id) == style.Get(id));
    ORVEL_FUZZ_CHECK(style.Get(id).Text <= 0xFFFFFF && style.Get(id).Back <= 0xFFFFFF);
  }
  return 0;
}
