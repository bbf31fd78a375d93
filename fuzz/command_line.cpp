// The viewer's command line: arguments (parts of the bytes split at zero
// bytes) joined as the program joins argv, then the one file taken from it;
// and the same text as a raw command line.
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
  const std::string file = GetCommandLineFile(CommandLineFromArgs(int(argv.size()), argv.data()));
  // One plain argument is the file itself.
  if (args.size() == 2) {
    const std::string& a = args[1];
    const bool plain = !a.empty() && (unsigned char)a.front() > ' ' && (unsigned char)a.back() > ' ' &&
                       a.front() != '"' && a.back() != '"';
    if (plain) ORVEL_FUZZ_CHECK(file == a);
  }
  return 0;
}
