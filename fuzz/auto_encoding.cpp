// A file opened with automatic detection: the binary test on its first
// bytes, then LoadFromFile(teAuto). The lines must be those of the decoder
// of the encoding it chose, run on the same bytes.
#include "fuzz/DecoderSupport.h"
#include "fuzz/FuzzSupport.h"
#include "viewer/app/FileOpening.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InstallSilentUI();
  const std::string path =
      fuzz::WriteScratchFile("text", std::string_view(reinterpret_cast<const char*>(data), size));
  const size_t head = std::min(size, kBinaryTestBytes);
  ORVEL_FUZZ_CHECK(IsBinaryFile(path) == LooksBinary(fuzz::ExactCopy(data, head).get(), head));

  TOVStringList loaded;
  loaded.LoadFromFile(path, teAuto);
  ORVEL_FUZZ_CHECK(fuzz::LinesAreClean(loaded));

  auto bytes = fuzz::ExactCopy(data, size);
  TOVStringList decoded;
  switch (loaded.GetEncoding()) {
    case teUnicode:
      decoded.SetUnicodeTextStr(reinterpret_cast<const char16_t*>(bytes.get()), int64_t(size));
      break;
    case teUtf8:
      decoded.SetUtf8TextStr(reinterpret_cast<const char*>(bytes.get()), int64_t(size));
      break;
    default:
      ORVEL_FUZZ_CHECK(loaded.GetEncoding() == teAscii);
      decoded.SetTextStr(reinterpret_cast<const char*>(bytes.get()), int64_t(size));
      break;
  }
  ORVEL_FUZZ_CHECK(fuzz::ListLines(loaded) == fuzz::ListLines(decoded));
  return 0;
}
