// What another process sends a viewer's socket: bytes cut into chunks (each
// chunk's length is one byte of the input), fed to the line reader with the
// request limit, each line parsed. Properties: a line never exceeds the
// limit, a parsed request formats back to its own line, and an escaped line
// holds no line break and unescapes to what was escaped.
#include "fuzz/FuzzSupport.h"
#include "platform/InstanceRequests.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::TBytes in(data, size);
  // Small limits as well, so that short inputs reach the over-long paths.
  const size_t limit = in.Byte() % 2 ? kMaxRequestBytes : 1 + in.Byte() % 64;
  TLineReader reader(limit);
  while (in.Left()) {
    const size_t chunk = 1 + in.Byte();
    const std::string_view rest = in.Rest();
    const std::string_view piece = rest.substr(0, chunk);
    in = fuzz::TBytes(reinterpret_cast<const uint8_t*>(rest.data() + piece.size()), rest.size() - piece.size());
    reader.Feed(piece);
    while (const auto line = reader.Next()) {
      ORVEL_FUZZ_CHECK(line->size() <= limit);
      if (const auto request = ParseInstanceRequest(*line)) {
        std::string again = FormatInstanceRequest(*request);
        ORVEL_FUZZ_CHECK(again.back() == '\n');
        again.pop_back();
        ORVEL_FUZZ_CHECK(again == *line);
        ORVEL_FUZZ_CHECK(ParseInstanceRequest(again) == request);
      }
      const std::string escaped = EscapeLine(*line);
      ORVEL_FUZZ_CHECK(escaped.find_first_of("\r\n") == std::string::npos);
      ORVEL_FUZZ_CHECK(UnescapeLine(escaped) == *line);
    }
  }
  return 0;
}
