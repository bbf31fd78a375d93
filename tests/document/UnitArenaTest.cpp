#include <gtest/gtest.h>

#include <deque>
#include <utility>

#include "viewer/document/UnitArena.h"

using namespace orvel;

TEST(UnitArena, RunsStayPutAndReleasedBlocksAreGivenBack) {
  TUnitArena a(false);
  // Used as a queue: old runs go as new ones come; the memory stays bounded.
  std::deque<std::pair<uint16_t*, size_t>> live;
  size_t most = 0;
  for (int i = 0; i < 300000; ++i) {
    size_t n = 20 + i % 50;
    uint16_t* p = a.Alloc(n);
    for (size_t k = 0; k < n; ++k) p[k] = uint16_t(i);
    live.emplace_back(p, n);
    if (live.size() > 1000) {
      auto [q, m] = live.front();
      ASSERT_EQ(q[0], uint16_t(i - 1000));
      ASSERT_EQ(q[m - 1], uint16_t(i - 1000));
      a.Release(q, m);
      live.pop_front();
    }
    most = std::max(most, a.GetReservedBytes());
  }
  EXPECT_LT(most, size_t(16) << 20);
  // A run larger than a block gets its own.
  uint16_t* big = a.Alloc(size_t(10) << 20);
  big[(size_t(10) << 20) - 1] = 7;
  a.Release(big, size_t(10) << 20);
  EXPECT_LT(a.GetReservedBytes(), size_t(16) << 20);
}

TEST(UnitArena, ZeroedRunsAreZeroAlsoWhenSpaceIsReused) {
  TUnitArena a(true);
  for (size_t n : {size_t(5), size_t(3000), size_t(100000)}) {
    uint16_t* p = a.Alloc(n);
    for (size_t k = 0; k < n; ++k) ASSERT_EQ(p[k], 0);
    for (size_t k = 0; k < n; ++k) p[k] = 0xFFFF;
    a.Release(p, n);  // the newest run: its space is handed out again
    uint16_t* q = a.Alloc(n);
    for (size_t k = 0; k < n; ++k) ASSERT_EQ(q[k], 0) << n << " " << k;
  }
}
