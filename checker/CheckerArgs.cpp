#include "checker/CheckerArgs.h"

namespace orvel {

bool ParseCheckerArgs(const std::vector<std::u16string>& argv, TCheckerArgs& args) {
  if (argv.size() != 6 && argv.size() != 7) return false;
  args.Title = argv[1];
  args.BuildStamp = argv[2];
  args.Version = argv[3];
  args.UpdateURL = argv[4];
  args.Language = argv[5];
  args.ShowUpdateMsg = argv.size() == 7 && argv[6] == kShowUpdateMsg;
  return true;
}

}  // namespace orvel
