// The viewer's command line: the bytes as a raw command-line string, and
// as arguments (parts of the bytes split at zero bytes) as the system
// passes them, whose first is the file.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "viewer/app/FileOpening.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  ORVEL_FUZZ_CHECK(GetCommandLineFile(raw).size() <= size);

  fuzz::TBytes in(data, size);
  std::vector<std::string> args{"OrvelReader"};
  while (in.Left() && args.size() < 64) args.emplace_back(in.Part());
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  const std::string file = FileFromArguments(int(argv.size()), argv.data());
  // The first argument, exactly, at the end of the path.
  if (args.size() < 2 || args[1].empty()) ORVEL_FUZZ_CHECK(file.empty());
  else ORVEL_FUZZ_CHECK(file.ends_with(args[1]) && file.front() == '/');
  return 0;
}
