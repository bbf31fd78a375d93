// The Go to Line and Go to Address fields: any text either is no integer
// or reads as one that prints back as itself; a line accepted lies in the
// document's range; an address accepted lies within the file; the key
// filter and the range texts take anything.
#include <cinttypes>

#include "fuzz/FuzzSupport.h"
#include "platform/Utf.h"
#include "viewer/app/LineJump.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::TBytes in(data, size);
  const int32_t rowCount = int32_t(in.Word()) << (in.Byte() % 16);
  uint64_t fileSize = 0;
  for (int i = 0; i < 8; ++i) fileSize = fileSize << 8 | in.Byte();
  const std::u16string text = FromUtf8(in.Rest());

  for (int bits : {32, 64}) {
    int64_t value = 0;
    if (!ParseFieldInteger(text, bits, value)) continue;
    if (bits == 32) ORVEL_FUZZ_CHECK(value >= INT32_MIN && value <= INT32_MAX);
    // The value written in decimal reads back as itself.
    char decimal[32];
    std::snprintf(decimal, sizeof decimal, "%" PRId64, value);
    int64_t again = value ^ 1;
    ORVEL_FUZZ_CHECK(ParseFieldInteger(FromUtf8(decimal), bits, again) && again == value);
  }
  const int32_t line = GotoLineValue(text);
  if (GotoLineValid(line, rowCount)) ORVEL_FUZZ_CHECK(line >= 0 && line <= rowCount);
  uint64_t address = 0;
  if (CheckAddress(text, fileSize, address) == TAddressCheck::Ok) ORVEL_FUZZ_CHECK(address <= fileSize);
  for (char16_t c : text) GotoKeyAccepted(c);
  ORVEL_FUZZ_CHECK(!GotoRangeText(rowCount).empty() && !AddressRangeText(fileSize).empty());
  NotAnIntegerText(text);
  return 0;
}
