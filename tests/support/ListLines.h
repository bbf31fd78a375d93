#pragma once
// The lines of a list as plain strings, to compare with EXPECT_EQ (read
// without changing the list: no line is given a lasting UTF-16 copy).
#include <string>
#include <vector>

#include "viewer/document/Ovstrings.h"

namespace orvel::test {

using Lines = std::vector<std::u16string>;

inline Lines LinesOf(const TOVStringList& l) {
  Lines out;
  std::u16string scratch;
  for (int32_t i = 0; i < l.GetCount(); ++i) out.emplace_back(l.GetView(i, scratch));
  return out;
}

}  // namespace orvel::test
