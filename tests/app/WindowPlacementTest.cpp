#include "viewer/app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <climits>

using namespace orvel;

TEST(WindowPlacement, StoredPlacementIsKeptWhenItFitsElseBroughtOntoAScreen) {
  // Two screens side by side, the second one higher; a panel takes the
  // first screen's top 30 pixels.
  const std::vector<TWindowRect> screens = {{0, 30, 1920, 1050}, {1920, 0, 1280, 1024}};
  struct {
    const char* label;
    TWindowRect stored, shown;
  } cases[] = {
      {"fits the first screen", {10, 50, 500, 450}, {10, 50, 500, 450}},
      {"fits the second screen", {2000, 10, 800, 600}, {2000, 10, 800, 600}},
      {"32767 wide and high", {10, 50, 32767, 32767}, {0, 30, 1920, 1050}},
      {"far off to the right", {100000, 50, 500, 450}, {1420, 50, 500, 450}},
      {"far off to the upper left", {INT_MIN, INT_MIN, 500, 450}, {0, 30, 500, 450}},
      {"edge near the 32-bit end", {INT_MAX - 10, 0, 500, 450}, {1420, 30, 500, 450}},
      {"mostly on the second screen", {1800, 100, 600, 400}, {1920, 100, 600, 400}},
      {"under the panel", {10, 0, 500, 450}, {10, 30, 500, 450}},
      {"no size", {10, 50, 0, -5}, {10, 50, 1, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(FitWindowPlacement(c.stored, screens), c.shown) << c.label;
  EXPECT_EQ(FitWindowPlacement({5, 5, 99999, 99999}, {}), (TWindowRect{5, 5, 99999, 99999}));
  // A screen of no area holds nothing.
  EXPECT_EQ(FitWindowPlacement({5, 5, 99999, 99999}, {{0, 0, 0, 0}}), (TWindowRect{5, 5, 99999, 99999}));
  EXPECT_EQ(FitWindowPlacement({5, 5, 9999, 9999}, {{0, 0, 0, 768}, {0, 0, 1024, 768}}),
            (TWindowRect{0, 0, 1024, 768}));
}
