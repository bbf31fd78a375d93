// The update information as the server sends it, judged against a build
// stamp; both come from the bytes (the stamp up to the first zero byte,
// since it arrives on the command line), and so does the label format.
#include "checker/UpdateInfo.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Utf.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::TBytes in(data, size);
  const std::u16string stamp = FromUtf8(in.Part());
  const std::u16string format = FromUtf8(in.Part());
  const std::string_view body = in.Rest();
  const TUpdateVerdict verdict = JudgeUpdateInfo(body, stamp);
  if (verdict.Outcome == TUpdateOutcome::Unusable) ORVEL_FUZZ_CHECK(verdict.Version.empty());
  ORVEL_FUZZ_CHECK(NewVersionText(format, verdict.Version).size() <= kMaxLabelText);
  const std::u16string address = UpdateAddress(stamp, true);
  ORVEL_FUZZ_CHECK(address.starts_with(stamp));
  return 0;
}
