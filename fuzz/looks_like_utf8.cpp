// The first-character test of the automatic detection on any zero-ended
// text: true only for a three-byte UTF-8 form as the first non-ASCII
// character.
#include <algorithm>

#include "fuzz/DecoderSupport.h"
#include "fuzz/FuzzSupport.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<uint8_t[]> text(new uint8_t[size + 1]);
  if (size) std::memcpy(text.get(), data, size);
  text[size] = 0;
  const bool utf8 = TOVStringList::LooksLikeUtf8(reinterpret_cast<const char*>(text.get()));
  if (utf8) {
    const uint8_t* begin = text.get();
    const uint8_t* end = begin + std::strlen(reinterpret_cast<const char*>(begin));
    const uint8_t* p = std::find_if(begin, end, [](uint8_t c) { return c >= 0x80; });
    ORVEL_FUZZ_CHECK(end - p >= 3 && (p[0] & 0xF0) == 0xE0 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80);
  }
  return 0;
}
