// Text search: matching rules, where a search starts, the hit's selection
// and scroll, Find Next's continuation, and the history.
#include "viewer/app/Search.h"

#include <gtest/gtest.h>

#include <random>

#include "app/SearchView.h"
#include "platform/Utf.h"
#include "support/FakePlatformUI.h"
#include "viewer/document/Ovstrings.h"

namespace orvel {
namespace {

using test::SearchView;

TFindOptions Opts(const char* flags) {
  TFindOptions o;
  for (const char* f = flags; *f; ++f) {
    if (*f == 'c') o.MatchCase = true;
    if (*f == 'w') o.WholeWords = true;
    if (*f == 'b') o.Backward = true;
    if (*f == 'e') o.EntireScope = true;
  }
  return o;
}

struct Case {
  const char* name;
  std::vector<std::u16string> lines;
  int32_t pageRows;
  int32_t top;
  std::u16string text;
  const char* options;  // c case, w whole words, b backward, e entire scope
  TPoint from;          // (-1, -1): from the view
  TPoint hit;           // kNoPoint: not found
};

TEST(SearchText, EdgeCases) {
  const std::vector<std::u16string> tall = {u"abc", u"x", u"x", u"x", u"x", u"x"};
  const Case cases[] = {
      {"forward from the view skips rows above the top", tall, 2, 1, u"abc", "", kNoPoint, kNoPoint},
      {"entire scope searches them", tall, 2, 1, u"abc", "e", kNoPoint, {0, 0}},
      {"forward finds on the top row", {u"x", u"zabc", u"x", u"x"}, 2, 1, u"abc", "", kNoPoint, {1, 1}},
      {"backward starts at the last visible row's first character",
       {u"ab", u"ab", u"xab", u"ab", u"x"},
       3,
       0,
       u"ab",
       "b",
       kNoPoint,
       {0, 1}},
      {"a hit exactly at that start is found", {u"ab", u"ab", u"ab", u"ab"}, 3, 0, u"ab", "b", kNoPoint, {0, 2}},
      {"backward from a short document starts at its end",
       {u"x", u"x", u"ab ab"},
       5,
       0,
       u"ab",
       "b",
       kNoPoint,
       {3, 2}},
      {"backward entire scope from the document's end",
       {u"ab x", u"x", u"ab ab"},
       2,
       0,
       u"ab",
       "be",
       kNoPoint,
       {3, 2}},
      {"find next continues after the hit's last character", {u"aaaa"}, 5, 0, u"aa", "", {1, 0}, {2, 0}},
      {"one character moves to the next occurrence", {u"aaaa"}, 5, 0, u"a", "", {0, 0}, {1, 0}},
      {"find next backward continues before the hit's start", {u"ab ab ab"}, 5, 0, u"ab", "b", {6, 0}, {3, 0}},
      {"backward from column 0 goes to the line above", {u"ab", u"ab"}, 5, 0, u"ab", "b", {0, 1}, {0, 0}},
      {"continuing past a line's end goes on below", {u"ab", u"x ab"}, 5, 0, u"ab", "", {1, 0}, {2, 1}},
      {"whole word between delimiters", {u"x ab;"}, 5, 0, u"ab", "w", kNoPoint, {2, 0}},
      {"whole word at the line's start", {u"ab x"}, 5, 0, u"ab", "w", kNoPoint, {0, 0}},
      {"whole word at the line's end", {u"x\tab"}, 5, 0, u"ab", "w", kNoPoint, {2, 0}},
      {"not inside a word", {u"xab"}, 5, 0, u"ab", "w", kNoPoint, kNoPoint},
      {"underscore joins words", {u"ab_c"}, 5, 0, u"ab", "w", kNoPoint, kNoPoint},
      {"# is no delimiter", {u"a#ab"}, 5, 0, u"ab", "w", kNoPoint, kNoPoint},
      {"non-ASCII belongs to words", {u"한ab"}, 5, 0, u"ab", "w", kNoPoint, kNoPoint},
      {"the first whole word of several", {u"xab ab"}, 5, 0, u"ab", "w", kNoPoint, {4, 0}},
      {"longer than every line", {u"abc", u"ab"}, 5, 0, u"abcd", "", kNoPoint, kNoPoint},
      {"case ignored", {u"xabc"}, 5, 0, u"ABC", "", kNoPoint, {1, 0}},
      {"case sensitive", {u"xabc"}, 5, 0, u"ABC", "c", kNoPoint, kNoPoint},
      {"non-ASCII case folded", {u"Straße ÄÖÜ"}, 5, 0, u"äöü", "", kNoPoint, {7, 0}},
      {"Greek final sigma folds with sigma", {u"ΟΔΟΣ"}, 5, 0, u"οδος", "", kNoPoint, {0, 0}},
      {"Greek capital sigma folds", {u"ΟΔΟΣ"}, 5, 0, u"οδοσ", "", kNoPoint, {0, 0}},
      {"Kelvin sign folds to k", {u"5 \u212A"}, 5, 0, u"k", "", kNoPoint, {2, 0}},
      {"Hangul as is", {u"가나다라"}, 5, 0, u"다라", "c", kNoPoint, {2, 0}},
      {"a stale position beyond the document", {u"ab"}, 5, 0, u"ab", "", {0, 7}, kNoPoint},
      {"stale position backward starts at the end", {u"ab"}, 5, 0, u"ab", "b", {0, 7}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedFakeUI ui;
    SearchView view(c.lines, c.pageRows);
    view.Scroll(c.top);
    TPoint lastHit{5, 5};
    const bool found = SearchText(view, c.text, Opts(c.options), c.from.X, c.from.Y, lastHit);
    EXPECT_EQ(found, c.hit != kNoPoint);
    if (found) {
      EXPECT_EQ(view.selStart, c.hit);
      EXPECT_EQ(view.selEnd, (TPoint{c.hit.X + int32_t(c.text.size()) - 1, c.hit.Y}));
      EXPECT_TRUE(ui.messages.empty());
    } else {
      EXPECT_EQ(lastHit, kNoPoint);
      EXPECT_EQ(view.hitsShown, 0);
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text, u"Search string not found!");
      EXPECT_EQ(ui.messages[0].caption, u"Information");
      EXPECT_EQ(ui.messages[0].icon, MsgIcon::Information);
    }
  }
}

TEST(SearchText, NothingToSearchShowsNothing) {
  test::ScopedFakeUI ui;
  SearchView empty({}, 5);
  TPoint lastHit{1, 1};
  EXPECT_FALSE(SearchText(empty, u"a", {}, -1, -1, lastHit));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(lastHit, (TPoint{1, 1}));
}

TEST(SearchText, ScrollsAndRecordsTheLastHit) {
  test::ScopedFakeUI ui;
  std::vector<std::u16string> text(40, u"x");
  text[20] = u"xx needle";
  SearchView view(text, 10);
  TPoint lastHit;
  ASSERT_TRUE(SearchText(view, u"needle", {}, -1, -1, lastHit));
  EXPECT_EQ(view.GetTopIndex(), 20);    // the hit's line on top
  EXPECT_EQ(lastHit, (TPoint{8, 20}));  // forward: the selection's end

  view.Scroll(30);
  ASSERT_TRUE(SearchText(view, u"needle", Opts("b"), -1, -1, lastHit));
  EXPECT_EQ(view.GetTopIndex(), 20 - 10 + 2);  // second-to-last visible row
  EXPECT_EQ(lastHit, (TPoint{3, 20}));         // backward: the selection's start

  // Near the end the viewer clamps the top row.
  text[38] = u"needle";
  SearchView end(text, 10);
  end.Scroll(25);
  ASSERT_TRUE(SearchText(end, u"needle", {}, -1, -1, lastHit));
  EXPECT_EQ(end.GetTopIndex(), 40 - 10 + 1);
}

TEST(SearchText, WrappedHitsAreScrolledIntoView) {
  test::ScopedFakeUI ui;
  // 10 characters per row: line 1 takes rows 1..8, the hit lies on row 7.
  std::u16string longLine(80, u'.');
  longLine.replace(62, 6, u"needle");
  SearchView view({u"x", longLine, u"y", u"y", u"y", u"y", u"y", u"y", u"y", u"y"}, 4, 10);
  ASSERT_EQ(view.GetRowCount(), 1 + 8 + 8);
  TPoint lastHit;
  ASSERT_TRUE(SearchText(view, u"needle", {}, -1, -1, lastHit));
  EXPECT_EQ(view.GetTopIndex(), 7);

  // A hit on the line's first rows shows the line from its start.
  SearchView near({u"x", u"abc needle" + std::u16string(30, u'.'), u"y", u"y", u"y"}, 4, 10);
  ASSERT_TRUE(SearchText(near, u"needle", {}, -1, -1, lastHit));
  EXPECT_EQ(near.GetTopIndex(), 1);

  view.Scroll(view.GetRowCount());
  ASSERT_TRUE(SearchText(view, u"needle", Opts("b"), -1, -1, lastHit));
  EXPECT_EQ(view.GetTopIndex(), 7 - 4 + 2);
}

TEST(SearchText, FindNextStartsFromTheViewOnceTheHitIsOutOfSight) {
  test::ScopedFakeUI ui;
  std::vector<std::u16string> text(100, u"x");
  text[10] = u"needle";
  SearchView view(text, 10);
  TPoint lastHit;
  ASSERT_TRUE(SearchText(view, u"needle", {}, -1, -1, lastHit));
  EXPECT_EQ(FindNextStart(view, lastHit), lastHit);
  view.Scroll(10 - 10);  // row 10 is TopIndex + PageRows: still counts as in view
  EXPECT_EQ(FindNextStart(view, lastHit), lastHit);
  view.Scroll(50);
  EXPECT_EQ(FindNextStart(view, lastHit), kNoPoint);
  // Once the user selected something else the last hit is kept.
  view.selStart = view.selEnd = TPoint{0, 60};
  EXPECT_EQ(FindNextStart(view, lastHit), lastHit);
}

// The fast scan against a plain position-by-position walk, on texts from a
// small alphabet with case variants, so that candidates cross the
// eight-unit blocks in every way.
TEST(SearchPattern, ScanAgreesWithMatchAt) {
  const std::u16string alphabet = u"aAbB ;\u212Ak";
  std::mt19937 rng(7);
  for (int round = 0; round < 400; ++round) {
    std::u16string line, text;
    const int len = int(rng() % 40);
    for (int i = 0; i < len; ++i) line += alphabet[rng() % alphabet.size()];
    const int n = 1 + int(rng() % 3);
    for (int i = 0; i < n; ++i) text += alphabet[rng() % alphabet.size()];
    for (int flags = 0; flags < 4; ++flags) {
      const TSearchPattern pattern(text, flags & 1, flags & 2);
      const int from = int(rng() % 44) - 2;
      int forward = -1, backward = -1;
      for (int p = std::max(from, 0); p < len && forward < 0; ++p)
        if (pattern.MatchAt(line, p)) forward = p;
      for (int p = std::min(from, len); p >= 0 && backward < 0; --p)
        if (pattern.MatchAt(line, p)) backward = p;
      for (int level = 0; level <= int(scan::BestLevel()); ++level) {
        scan::SetLevel(scan::TLevel(level));
        ASSERT_EQ(pattern.FindForward(line, from), forward) << round << " level " << level;
        ASSERT_EQ(pattern.FindBackward(line, from), backward) << round << " level " << level;
      }
      scan::SetLevel(scan::BestLevel());
    }
  }
}

// FindInLines scans the texts of many lines as one block; against the plain
// walk over every line and position, with each scan loop the processor
// has. The documents are long enough for several blocks, their lines of all
// lengths (some longer than a block, many empty), of both stored widths
// (bytes below 0x100, UTF-16) interleaved, and lines inserted later break
// the run of texts in memory, so that hits fall on every kind of boundary:
// between blocks, between lines, where the width changes, at the vector
// widths. The byte alphabet's µ, ÿ and k fold together with the wide μ, Ÿ
// and the Kelvin sign; texts come from either alphabet.
TEST(FindInLines, BlockScanAgreesWithThePlainWalk) {
  const std::u16string bytes = u"abAB ;k\u00B5\u00FF";
  const std::u16string wide = bytes + u"\u212A\uD55C\u03BC\u0178\uD55C";
  std::mt19937 rng(11);
  auto randomText = [&](const std::u16string& alphabet, int len) {
    std::u16string t;
    for (int i = 0; i < len; ++i) t += alphabet[rng() % alphabet.size()];
    return t;
  };
  auto plain = [](const TOVStringList& lines, const TSearchPattern& pattern, bool backward, TPoint start,
                  int32_t endLine) -> TPoint {
    const int32_t count = lines.GetCount();
    std::u16string scratch;
    if (backward) {
      for (int32_t y = std::min(start.Y, count - 1); y >= std::max(endLine, 0); --y) {
        const std::u16string_view line = lines.GetView(y, scratch);
        for (int32_t p = y == start.Y ? std::min<int32_t>(start.X, int32_t(line.size())) : int32_t(line.size());
             p >= 0; --p)
          if (pattern.MatchAt(line, p)) return {p, y};
      }
    } else {
      for (int32_t y = std::max(start.Y, 0); y <= std::min(endLine, count - 1); ++y) {
        const std::u16string_view line = lines.GetView(y, scratch);
        for (int32_t p = y == start.Y ? std::max(start.X, 0) : 0; p < int32_t(line.size()); ++p)
          if (pattern.MatchAt(line, p)) return {p, y};
      }
    }
    return kNoPoint;
  };
  const scan::TLevel best = scan::BestLevel();
  for (int doc = 0; doc < 8; ++doc) {
    // Runs of lines of one width, so that blocks of either width form.
    std::vector<std::u16string> texts;
    bool byteRun = false;
    for (int i = 0; i < 3000; ++i) {
      if (rng() % 8 == 0) byteRun = !byteRun;
      const unsigned kind = rng() % 10;
      const int len = kind < 3 ? 0 : kind < 9 ? int(rng() % 120) : int(rng() % 70000);
      texts.push_back(randomText(byteRun ? bytes : wide, len));
    }
    TOVStringList lines;
    if (doc % 2) {  // as a file is loaded
      std::string utf8;
      for (const std::u16string& t : texts) utf8 += ToUtf8(t) + "\n";
      lines.SetUtf8TextStr(utf8.data(), int64_t(utf8.size()));
    } else {
      lines.BeginUpdate();
      for (const std::u16string& t : texts) lines.Add(t);
      lines.EndUpdate();
    }
    lines.BeginUpdate();
    for (int i = 0; i < 40; ++i)
      lines.Insert(int32_t(rng() % 3000), randomText(rng() % 2 ? bytes : wide, int(rng() % 50)));
    lines.EndUpdate();
    const int32_t last = lines.GetCount() - 1;
    for (int round = 0; round < 30; ++round) {
      const std::u16string text = randomText(rng() % 2 ? bytes : wide, 1 + int(rng() % 7));
      const int flags = int(rng() % 4);
      const TSearchPattern pattern(text, flags & 1, flags & 2);
      const bool backward = rng() % 2;
      const int32_t y = int32_t(rng() % uint32_t(last + 1));
      const TPoint start{int32_t(rng() % 200) - 2, y};
      const int32_t endLine =
          backward ? int32_t(rng() % uint32_t(y + 1)) : y + int32_t(rng() % uint32_t(last - y + 1));
      const TPoint expected = plain(lines, pattern, backward, start, endLine);
      for (int level = 0; level <= int(best); ++level) {
        scan::SetLevel(scan::TLevel(level));
        ASSERT_EQ(FindInLines(lines, pattern, backward, start, endLine), expected)
            << "doc " << doc << " round " << round << " level " << level;
      }
      scan::SetLevel(best);
    }
  }
}

TEST(Search, WordDelimiters) {
  const std::u16string delimiters = u"~!@%^&*()-+=|/{}[]:;\"'<> ,\t.?";
  EXPECT_EQ(delimiters.size(), 29u);
  for (char16_t c : delimiters) EXPECT_TRUE(IsWordDelimiter(c)) << int(c);
  for (char16_t c : std::u16string(u"aZ09_#$`\\한\u00A0")) EXPECT_FALSE(IsWordDelimiter(c)) << int(c);
}

TEST(Search, HistoryKeepsTwentyNewestFirst) {
  std::vector<std::u16string> history;
  for (int i = 1; i <= 20; ++i) AddToFindHistory(history, u"t" + std::u16string(size_t(i), u'x'));
  ASSERT_EQ(history.size(), 20u);
  const std::u16string oldest = history.back();
  const std::vector<std::u16string> before = history;
  AddToFindHistory(history, u"TXX");  // already there in another case
  EXPECT_EQ(history, before);
  AddToFindHistory(history, u"new");
  ASSERT_EQ(history.size(), 20u);
  EXPECT_EQ(history.front(), u"new");
  EXPECT_NE(history.back(), oldest);
  EXPECT_EQ(history[1], before[0]);
}

}  // namespace
}  // namespace orvel
