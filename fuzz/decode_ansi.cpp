// The ANSI code page decoder (SetTextStr) on any bytes.
#include "fuzz/DecoderSupport.h"
#include "fuzz/FuzzSupport.h"
#include "platform/CodePage.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto bytes = fuzz::ExactCopy(data, size);
  TOVStringList list;
  list.SetTextStr(reinterpret_cast<const char*>(bytes.get()), int64_t(size));
  ORVEL_FUZZ_CHECK(list.GetEncoding() == teAscii);
  ORVEL_FUZZ_CHECK(fuzz::LinesAreClean(list));
  // Without lead bytes each byte is one character.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  bool ascii = true;
  for (unsigned char c : text) ascii = ascii && c < 0x80;
  if (ascii) ORVEL_FUZZ_CHECK(fuzz::ListLines(list) == fuzz::ExpectedLines(AnsiToWide(text)));
  return 0;
}
