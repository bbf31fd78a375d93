// renewscout's command line: the arguments (parts of the bytes split at
// zero bytes, read as UTF-8 as the program reads argv) checked and taken.
#include <vector>

#include "checker/CheckerArgs.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Utf.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::TBytes in(data, size);
  std::vector<std::u16string> argv{u"renewscout"};
  while (in.Left() && argv.size() < 16) argv.push_back(FromUtf8(in.Part()));
  TCheckerArgs args;
  const bool ok = ParseCheckerArgs(argv, args);
  ORVEL_FUZZ_CHECK(ok == (argv.size() == 6 || argv.size() == 7));
  if (ok) {
    ORVEL_FUZZ_CHECK(args.Title == argv[1] && args.Language == argv[5]);
    ORVEL_FUZZ_CHECK(args.ShowUpdateMsg == (argv.size() == 7 && argv[6] == kShowUpdateMsg));
  }
  return 0;
}
