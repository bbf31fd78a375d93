#include "viewer/app/WindowPlacement.h"

#include <algorithm>

namespace orvel {
namespace {

// 64-bit: edges from the settings may be near the ends of the 32-bit range.
int64_t Right(const TWindowRect& r) { return int64_t(r.Left) + r.Width; }
int64_t Bottom(const TWindowRect& r) { return int64_t(r.Top) + r.Height; }

bool Inside(const TWindowRect& r, const TWindowRect& screen) {
  return r.Width > 0 && r.Height > 0 && r.Left >= screen.Left && r.Top >= screen.Top && Right(r) <= Right(screen) &&
         Bottom(r) <= Bottom(screen);
}

int64_t Overlap(const TWindowRect& r, const TWindowRect& screen) {
  const int64_t w = std::min(Right(r), Right(screen)) - std::max(r.Left, screen.Left);
  const int64_t h = std::min(Bottom(r), Bottom(screen)) - std::max(r.Top, screen.Top);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

TWindowRect FitWindowPlacement(const TWindowRect& stored, const std::vector<TWindowRect>& screens) {
  // A screen that leaves no area (one being switched off) can hold nothing.
  std::vector<TWindowRect> areas;
  for (const TWindowRect& screen : screens)
    if (screen.Width > 0 && screen.Height > 0) areas.push_back(screen);
  if (areas.empty()) return stored;
  for (const TWindowRect& screen : areas)
    if (Inside(stored, screen)) return stored;
  const TWindowRect* best = &areas.front();
  for (const TWindowRect& screen : areas)
    if (Overlap(stored, screen) > Overlap(stored, *best)) best = &screen;
  const TWindowRect& s = *best;
  TWindowRect r;
  r.Width = std::clamp(stored.Width, 1, s.Width);
  r.Height = std::clamp(stored.Height, 1, s.Height);
  r.Left = int32_t(std::clamp<int64_t>(stored.Left, s.Left, Right(s) - r.Width));
  r.Top = int32_t(std::clamp<int64_t>(stored.Top, s.Top, Bottom(s) - r.Height));
  return r;
}

}  // namespace orvel
