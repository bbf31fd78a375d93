#pragma once
// The command line with which the viewer starts renewscout: five values and
// an optional switch.
#include <string>
#include <vector>

namespace orvel {

struct TCheckerArgs {
  std::u16string Title;        // product name: caption of the window and its boxes
  std::u16string BuildStamp;   // 12 digits, compared with the update information
  std::u16string Version;      // kept, never shown
  std::u16string UpdateURL;    // address of the update information
  std::u16string Language;     // selects the language file
  bool ShowUpdateMsg = false;  // also report that no newer version exists
};

// The switch word; it counts only spelled exactly so.
inline constexpr char16_t kShowUpdateMsg[] = u"showupdatemsg";

// argv holds the program path first. Accepts 6 or 7 items (the five values,
// then an optional seventh that is the switch only when it equals
// kShowUpdateMsg); false for any other count, args then untouched.
bool ParseCheckerArgs(const std::vector<std::u16string>& argv, TCheckerArgs& args);

}  // namespace orvel
