#include "platform/Errors.h"

#include "platform/StringTable.h"
#include "platform/Utf.h"

namespace orvel {
namespace {

std::u16string RangeMessage(std::u16string_view context, int64_t index) {
  std::u16string text = ReplaceFirst(LoadStr(1500), u"%s", context);
  std::string digits = std::to_string(index);
  return ReplaceFirst(text, u"%d", std::u16string(digits.begin(), digits.end()));
}

}  // namespace

EOrvelError::EOrvelError(std::u16string message)
    : std::runtime_error(ToUtf8(message)), FMessage(std::move(message)) {}

ERangeError::ERangeError(std::u16string_view context, int64_t index) : EOrvelError(RangeMessage(context, index)) {}

EOutOfMemory::EOutOfMemory() : EOrvelError(LoadStr(1501)) {}

EConvertError::EConvertError(std::u16string_view sourceClass, std::u16string_view targetClass)
    : EOrvelError(u"Cannot assign a " + std::u16string(sourceClass) + u" to a " + std::u16string(targetClass) +
                  u".") {}

void ThrowRangeError(std::u16string_view context, int64_t index) { throw ERangeError(context, index); }

}  // namespace orvel
