// A file opened as the viewer opens it: the binary test on its first
// bytes, then LoadFromFile with automatic detection and with each chosen
// encoding. The lines must be those of the decoder of the encoding used,
// run on the same bytes.
#include "fuzz/DecoderSupport.h"
#include "fuzz/FuzzSupport.h"
#include "viewer/app/FileOpening.h"
#include "viewer/document/ByteSource.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InstallSilentUI();
  // Bytes that start as a compressed stream are opened as the text they
  // decompress to, which the decoders alone cannot predict.
  if (CompressionOf(data, size) != TCompression::None) return 0;
  const std::string path =
      fuzz::WriteScratchFile("text", std::string_view(reinterpret_cast<const char*>(data), size));
  const size_t head = std::min(size, kBinaryTestBytes);
  ORVEL_FUZZ_CHECK(IsBinaryFile(path) == LooksBinary(fuzz::ExactCopy(data, head).get(), head));

  for (TOVTextEncoding asked : {teAuto, teAscii, teUnicode, teUtf8}) {
    TOVStringList loaded;
    loaded.LoadFromFile(path, asked);
    ORVEL_FUZZ_CHECK(asked == teAuto || loaded.GetEncoding() == asked);
    ORVEL_FUZZ_CHECK(fuzz::LinesAreClean(loaded));
    ORVEL_FUZZ_CHECK(fuzz::ListLines(loaded) ==
                     fuzz::Decoded(loaded.GetEncoding(), data, size, loaded.GetBigEndian()));
  }
  return 0;
}
