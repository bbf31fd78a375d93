#include "viewer/app/CheckerLaunch.h"

#include "platform/ProgramFolder.h"

#include <filesystem>

#ifndef ORVEL_UPDATE_HOST
#error "ORVEL_UPDATE_HOST comes from the build (viewer/app/CMakeLists.txt)"
#endif
#ifndef ORVEL_CHECKER_FROM_BINDIR
#error "The installed layout comes from the build (packaging/CMakeLists.txt)"
#endif

namespace orvel {

std::u16string CheckerUpdateURL() { return u"http://" ORVEL_UPDATE_HOST "/update/orvelreader.update"; }

bool CheckerHasUpdateHost() { return sizeof(ORVEL_UPDATE_HOST) > 1; }

std::string CheckerFolder() {
  if (!IsInstalledCopy()) return ProgramFolder();
  return (std::filesystem::path(ExecutableFolder()) / ORVEL_CHECKER_FROM_BINDIR).lexically_normal().string();
}

TCheckerCommand BuildCheckerCommand(const std::string& checkerFolder, bool atStartup) {
  TCheckerCommand command;
  command.Program = JoinPath(checkerFolder, kCheckerProgram);
  command.Arguments = {kCheckerProduct, kCheckerBuildStamp, kCheckerVersion, CheckerUpdateURL(), kCheckerLanguage};
  if (!atStartup) command.Arguments.push_back(u"showupdatemsg");
  return command;
}

}  // namespace orvel
