#include "checker/HintText.h"

namespace orvel {

std::u16string WideGetShortHint(std::u16string_view hint) { return std::u16string(hint.substr(0, hint.find(u'|'))); }

std::u16string WideGetLongHint(std::u16string_view hint) {
  const size_t bar = hint.find(u'|');
  return std::u16string(bar == std::u16string_view::npos ? hint : hint.substr(bar + 1));
}

}  // namespace orvel
