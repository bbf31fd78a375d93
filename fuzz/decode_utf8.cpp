// The UTF-8 decoder (SetUtf8TextStr) on any bytes: well-formed UTF-16 out,
// and the exact lines whenever the input is valid UTF-8.
#include "fuzz/DecoderSupport.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Utf.h"
#include "viewer/document/TextDecoding.h"

using namespace orvel;

namespace {

bool WellFormed(std::u16string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] >= 0xD800 && s[i] < 0xDC00) {
      if (i + 1 == s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto bytes = fuzz::ExactCopy(data, size);
  TOVSynStringList list;
  list.SetUtf8TextStr(reinterpret_cast<const char*>(bytes.get()), int64_t(size));
  ORVEL_FUZZ_CHECK(list.GetEncoding() == teUtf8);
  ORVEL_FUZZ_CHECK(fuzz::LinesAreClean(list));
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    ORVEL_FUZZ_CHECK(WellFormed(list.GetView(i)));
    // Every character of the styled list has a style slot.
    if (list.GetLength(i)) ORVEL_FUZZ_CHECK(list.GetStyles(i) != nullptr);
  }

  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (decode::HasUtf8Mark(data, int64_t(size))) text.remove_prefix(3);
  bool bad = false;
  const size_t checked = decode::CheckUtf8(reinterpret_cast<const uint8_t*>(text.data()), text.size(), bad);
  if (!bad && checked == text.size()) ORVEL_FUZZ_CHECK(fuzz::ListLines(list) == fuzz::ExpectedLines(FromUtf8(text)));
  return 0;
}
