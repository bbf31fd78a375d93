#include <gtest/gtest.h>

#include <random>

#include "textview/FakeText.h"
#include "viewer/textview/StyleReplay.h"

namespace orvel {
namespace {

using test::FakeLines;

// Random lines with random marks: mostly 0, some opening and closing marks
// of a few IDs, unbalanced on purpose (ends without starts, starts that never
// close), long lines and runs of empty lines, so checkpoints fall inside
// lines, on line ends and in the middle of deep stacks.
FakeLines RandomDocument(std::mt19937& rng) {
  FakeLines doc;
  const int lineCount = std::uniform_int_distribution<int>(1, 300)(rng);
  for (int i = 0; i < lineCount; ++i) {
    int len = std::uniform_int_distribution<int>(0, 40)(rng);
    if (rng() % 20 == 0) len = std::uniform_int_distribution<int>(100, 900)(rng);
    if (rng() % 4 == 0) len = 0;
    doc.Add(std::u16string(size_t(len), u'x'));
    for (int16_t& m : doc.StylesOf(i)) {
      const unsigned r = rng() % 16;
      const int16_t id = int16_t(1 + rng() % 4);
      m = r == 0 ? id : r == 1 ? int16_t(-id) : 0;
    }
  }
  return doc;
}

TEST(StyleReplay, CheckpointsGiveThePlainReplaysResult) {
  std::mt19937 rng(20261224);
  for (int round = 0; round < 40; ++round) {
    const FakeLines doc = RandomDocument(rng);
    TStyleCheckpoints fast(1 + int32_t(rng() % 64));
    if (round % 2) fast.Build(doc);  // all at once, or as far as asked
    // Random positions in random order, so the walk is resumed forwards and
    // looked up backwards; then every line end.
    for (int q = 0; q < 200; ++q) {
      const int32_t line = int32_t(rng() % doc.Count());
      const int32_t len = int32_t(doc.Line(line).size());
      const int32_t col = int32_t(rng() % (len + 1));
      ASSERT_EQ(fast.OpenStyleAt(doc, line, col), ReplayOpenStyle(doc, line, col))
          << "round " << round << " line " << line << " col " << col;
    }
    for (int32_t line = 0; line < doc.Count(); ++line) {
      const int32_t len = int32_t(doc.Line(line).size());
      ASSERT_EQ(fast.OpenStyleAt(doc, line, len), ReplayOpenStyle(doc, line, len)) << line;
    }
  }
}

TEST(StyleReplay, FollowsNestedSpansAndInvalidation) {
  FakeLines doc;
  for (int i = 0; i < 1200; ++i) doc.Add(u"int x; // text");
  // A block comment (2) opened on line 100 and closed on line 1150, with a
  // one-character span (end mark only) and a nested keyword (7) inside.
  doc.StylesOf(100)[3] = 2;
  doc.StylesOf(500)[0] = -5;
  doc.StylesOf(600)[2] = 7;
  doc.StylesOf(600)[4] = -7;
  doc.StylesOf(1150)[5] = -2;
  TStyleCheckpoints fast(256);
  struct Case {
    int32_t line, col;
    int16_t open;
  } cases[] = {{100, 3, 0},  {100, 4, 2},  {600, 3, 7},  {600, 4, 7},   {600, 5, 2},
               {1100, 0, 2}, {1150, 5, 2}, {1150, 6, 0}, {1199, 14, 0}, {2000, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(fast.OpenStyleAt(doc, c.line, c.col), c.open) << c.line << "," << c.col;
    EXPECT_EQ(ReplayOpenStyle(doc, c.line, c.col), c.open) << c.line << "," << c.col;
  }
  // New marks are seen after Invalidate.
  doc.StylesOf(1150)[5] = 0;
  fast.Invalidate();
  EXPECT_EQ(fast.OpenStyleAt(doc, 1199, 14), 2);
}

}  // namespace
}  // namespace orvel
