#pragma once
// The update information text and what it means for the running viewer.
//
// The text is single-byte text in the ANSI code page: line 1 begins with the
// signature "OVUPDATEINFO1", line 2 is the newest build stamp, line 3 the
// version text to show; further lines are ignored.
#include <string>
#include <string_view>

namespace orvel {

inline constexpr char16_t kUpdateSignature[] = u"OVUPDATEINFO1";
// The label text of a newer version is at most this many units long.
inline constexpr size_t kMaxLabelText = 255;

enum class TUpdateOutcome {
  Newer,     // the stamp in the text is greater than the running one
  NotNewer,  // equal or less
  Unusable,  // fewer than three lines or a wrong signature (an empty text too)
};

struct TUpdateVerdict {
  TUpdateOutcome Outcome = TUpdateOutcome::Unusable;
  std::u16string Version;  // line 3, for Newer and NotNewer
};

TUpdateVerdict JudgeUpdateInfo(std::string_view bytes, std::u16string_view buildStamp);

// The address to fetch: testers (a "tester.id" beside the program) fetch the
// given address with ".test" appended.
std::u16string UpdateAddress(std::u16string_view url, bool tester);

// Language text 102 with its first "%s" replaced by the version; every other
// '%' stays as it is, and the result is cut to kMaxLabelText units.
std::u16string NewVersionText(std::u16string_view format, std::u16string_view version);

}  // namespace orvel
