#pragma once
// Whole-file reading and crash-safe writing.
#include <string>
#include <string_view>

namespace orvel {

// Reads the whole file; false (out untouched) when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& out);

// Writes bytes to a temporary file in the target's folder and renames it over
// the target, so a crash or a full disk never leaves a half-written file.
// False (and the old file intact) on any failure.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

}  // namespace orvel
