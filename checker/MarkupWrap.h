#pragma once
// Wrapping a marked-up line (Markup.h) at its spaces to a width, so that a
// label of fixed width shows a long text whole.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

// The rows of line: each as long as fits in width by measure (the width of
// a marked-up text), broken at a space of the text (the space itself goes);
// a word wider than width stays whole on a row of its own. A row that
// starts inside bold, italic, underlined or coloured text begins with the
// tags that turn them on again, since every row is drawn from a fresh
// style.
std::vector<std::u16string> WrapMarkupLine(std::u16string_view line, int32_t width,
                                           const std::function<int32_t(std::u16string_view)>& measure);

}  // namespace orvel
