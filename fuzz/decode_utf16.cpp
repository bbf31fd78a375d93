// The UTF-16 decoder (SetUnicodeTextStr) on any bytes: little-endian, or
// big-endian after FE FF; an odd last byte is a unit of its own.
#include "fuzz/DecoderSupport.h"
#include "fuzz/FuzzSupport.h"
#include "viewer/document/TextDecoding.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto bytes = fuzz::ExactCopy(data, size);
  TOVStringList list;
  list.SetUnicodeTextStr(reinterpret_cast<const char16_t*>(bytes.get()), int64_t(size));
  ORVEL_FUZZ_CHECK(list.GetEncoding() == teUnicode);

  const bool mark = decode::HasUtf16Mark(data, int64_t(size));
  const bool big = mark && data[0] == 0xFE;
  std::u16string units;
  for (size_t i = mark ? 2 : 0; i < size; i += 2) {
    const uint8_t first = data[i], second = i + 1 < size ? data[i + 1] : 0;
    units.push_back(big ? char16_t(first << 8 | second) : char16_t(second << 8 | first));
  }
  ORVEL_FUZZ_CHECK(fuzz::ListLines(list) == fuzz::ExpectedLines(units));
  return 0;
}
