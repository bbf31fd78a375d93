#pragma once
// A hint is "short|long": the short part shows in the hint window.
#include <string>
#include <string_view>

namespace orvel {

// The part before the first "|", or the whole hint when there is none.
std::u16string WideGetShortHint(std::u16string_view hint);
// The part after the first "|", or the whole hint when there is none.
std::u16string WideGetLongHint(std::u16string_view hint);

}  // namespace orvel
