#pragma once
// The exceptions of the system. Each carries its message as wide text
// (Message) and as UTF-8 (what), so any std::exception handler can show it.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvel {

class EOrvelError : public std::runtime_error {
 public:
  explicit EOrvelError(std::u16string message);
  const std::u16string& Message() const { return FMessage; }

 private:
  std::u16string FMessage;
};

// An index out of range: string 1500 filled with the context (class and
// operation joined by a point, "TOVStringList.Get") and the index.
class ERangeError : public EOrvelError {
 public:
  ERangeError(std::u16string_view context, int64_t index);
};

// A failed allocation: string 1501.
class EOutOfMemory : public EOrvelError {
 public:
  EOutOfMemory();
};

// An assignment between incompatible classes ("Cannot assign a X to a Y.").
class EConvertError : public EOrvelError {
 public:
  EConvertError(std::u16string_view sourceClass, std::u16string_view targetClass);
};

[[noreturn]] void ThrowRangeError(std::u16string_view context, int64_t index);

}  // namespace orvel
