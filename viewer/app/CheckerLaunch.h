#pragma once
// How the viewer starts renewscout: the program where this build puts it
// and the five values of this build, plus the switch when the user asked.
#include <string>
#include <vector>

namespace orvel {

inline constexpr char16_t kCheckerProduct[] = u"OrvelReader";
inline constexpr char16_t kCheckerBuildStamp[] = u"200712211200";  // year, month, day, hour, minute
inline constexpr char16_t kCheckerVersion[] = u"1.0.2.448";
inline constexpr char16_t kCheckerLanguage[] = u"English";
inline constexpr char kCheckerProgram[] = "renewscout";

struct TCheckerCommand {
  std::string Program;                    // path of renewscout
  std::vector<std::u16string> Arguments;  // one item per argument, never joined into a shell line
};

// "http://<update host of the build>/update/orvelreader.update".
std::u16string CheckerUpdateURL();

// Whether this build names an update host. A build without one (the
// default, since no server serves this build's update information) does
// not check at start-up: the check could only fail, with two message boxes
// at every start.
bool CheckerHasUpdateHost();

// The folder of renewscout: the program folder, or for an installed copy
// <prefix>/libexec/orvelreader/ found relative to the viewer.
std::string CheckerFolder();

// The command that starts renewscout in checkerFolder. At start-up the check
// is quiet; from the menu (atStartup false) the switch "showupdatemsg" makes
// renewscout also say that no newer version exists.
TCheckerCommand BuildCheckerCommand(const std::string& checkerFolder, bool atStartup);

}  // namespace orvel
