// LoadFromFile(teAuto) on a file longer than the loader's first read, so
// that the bytes of interest straddle the end of that piece (a CR LF or a
// UTF-8 sequence cut there, a late first non-ASCII line). The file is:
// the first bytes of the input (where a byte-order mark may be), a filler
// of a chosen pattern up to just before 1 MiB, then the rest of the input.
// The lines must be those of the chosen decoder on the same bytes.
#include "fuzz/DecoderSupport.h"
#include "fuzz/FuzzSupport.h"
#include "viewer/document/ByteSource.h"

using namespace orvel;

namespace {

constexpr size_t kPiece = size_t(1) << 20;
// Each pattern is about 64 bytes, so that the filler makes few lines.
std::string Repeat(std::string_view unit, size_t times, std::string_view end = {}) {
  std::string s;
  for (size_t i = 0; i < times; ++i) s += unit;
  return s += end;
}
const std::string kFillers[] = {
    Repeat("a", 64),  // one long line
    Repeat("a", 63, "\n"),
    Repeat("a", 62, "\r\n"),
    Repeat("a", 63, "\r"),
    Repeat("\xEA\xB0\x80", 21, "\n"),                                     // UTF-8
    Repeat("\xB0\xA1", 31, "\r\n"),                                       // code page 949
    Repeat(std::string_view("a\0", 2), 31, std::string_view("\n\0", 2)),  // UTF-16LE
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InstallSilentUI();
  fuzz::TBytes in(data, size);
  const std::string& filler = kFillers[in.Byte() % std::size(kFillers)];
  const size_t headLength = in.Byte() % 8;
  const size_t before = in.Byte();  // how far before the piece's end the tail starts
  const std::string_view rest = in.Rest();
  const std::string_view head = rest.substr(0, headLength), tail = rest.substr(head.size());

  std::string text(head);
  while (text.size() + before < kPiece) text += filler;
  text.resize(kPiece - before);
  text += tail;
  // A compressed stream's magic at the start makes it a compressed file,
  // opened as what it decompresses to: not this target's question.
  if (CompressionOf(reinterpret_cast<const uint8_t*>(text.data()), text.size()) != TCompression::None) return 0;
  const std::string path = fuzz::WriteScratchFile("long", text);

  TOVStringList loaded;
  loaded.LoadFromFile(path, teAuto);
  ORVEL_FUZZ_CHECK(fuzz::LinesAreClean(loaded));
  ORVEL_FUZZ_CHECK(fuzz::ListLines(loaded) == fuzz::Decoded(loaded.GetEncoding(),
                                                            reinterpret_cast<const uint8_t*>(text.data()),
                                                            text.size(), loaded.GetBigEndian()));
  return 0;
}
