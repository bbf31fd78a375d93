#pragma once
// Where the main window opens: the placement stored in the settings, kept
// when it fits on a screen, else brought onto one. Values from a
// hand-edited file (a width of 32767, a left edge far off every screen)
// would otherwise cost a huge back buffer or hide the window.
#include <cstdint>
#include <vector>

namespace orvel {

struct TWindowRect {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const TWindowRect&) const = default;
};

// screens: the area each screen leaves to windows. A stored rectangle that
// lies wholly inside one of them is kept. Otherwise it goes to the screen
// it overlaps most (the first when it overlaps none), no larger than that
// screen and moved only as far as needed to lie inside it. Screens of no
// area count for none; no screens: the stored rectangle.
TWindowRect FitWindowPlacement(const TWindowRect& stored, const std::vector<TWindowRect>& screens);

}  // namespace orvel
