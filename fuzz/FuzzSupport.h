#pragma once
// Shared pieces of the fuzz targets: a private scratch folder for parsers
// that read files, a silent platform UI, a property check that stops the
// run, and a reader that cuts the fuzzer's bytes into parts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/PlatformUI.h"

namespace orvel::fuzz {

// A fresh folder of this process, removed when it ends. (The path is never
// freed, so that the exit handler can still read it.)
inline const std::string& ScratchDir() {
  static const std::string* dir = [] {
    auto* path = new std::string((std::filesystem::temp_directory_path() / "orvel-fuzz-XXXXXX").string());
    if (!::mkdtemp(path->data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return path;
  }();
  return *dir;
}

// Writes bytes to a file of the scratch folder and returns its path.
inline std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
  const std::string path = ScratchDir() + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
  return path;
}

// Answers every question Yes and shows nothing, so that warnings about bad
// input do not flood the fuzzer's output.
class TSilentUI : public IPlatformUI {
 public:
  bool AskYesNo(std::u16string_view, std::u16string_view, MsgIcon) override { return true; }
  void ShowMessage(std::u16string_view, std::u16string_view, MsgIcon) override {}
  void BeginBusy() override {}
  void EndBusy() override {}
};

inline void InstallSilentUI() {
  static TSilentUI ui;
  SetPlatformUI(&ui);
}

// A broken property is a finding like a crash: report it and abort, so that
// libFuzzer keeps the input.
#define ORVEL_FUZZ_CHECK(cond)                                                         \
  do {                                                                                 \
    if (!(cond)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                    \
    }                                                                                  \
  } while (0)

// Takes the fuzzer's bytes front to back.
class TBytes {
 public:
  TBytes(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
  size_t Left() const { return FSize - FAt; }
  // One byte, 0 once the bytes are used up.
  uint8_t Byte() { return FAt < FSize ? FData[FAt++] : 0; }
  uint16_t Word() { return uint16_t(Byte() | Byte() << 8); }
  // The next part: up to the next zero byte (which is dropped), or the rest.
  std::string_view Part() {
    const size_t from = FAt;
    while (FAt < FSize && FData[FAt] != 0) ++FAt;
    std::string_view part(reinterpret_cast<const char*>(FData) + from, FAt - from);
    if (FAt < FSize) ++FAt;
    return part;
  }
  std::string_view Rest() {
    std::string_view rest(reinterpret_cast<const char*>(FData) + FAt, FSize - FAt);
    FAt = FSize;
    return rest;
  }

 private:
  const uint8_t* FData;
  size_t FSize;
  size_t FAt = 0;
};

}  // namespace orvel::fuzz
