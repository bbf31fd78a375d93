// The search for Korean readers: decomposed Hangul (conjoining jamo) found
// as the syllables it spells and the reverse, initial-consonant mode, and
// when the plain scan is kept; the count of matches and their numbers.
#include <gtest/gtest.h>

#include <atomic>
#include <random>

#include "app/SearchView.h"
#include "support/FakePlatformUI.h"
#include "viewer/app/MatchCount.h"
#include "viewer/app/TextMatcher.h"
#include "viewer/textview/HangulJamo.h"

namespace orvel {
namespace {

using test::SearchView;

// Decomposed syllables: initial, vowel and final jamo.
const std::u16string kHan = u"\u1112\u1161\u11AB";  // 한
const std::u16string kGuk = u"\u1100\u116E\u11A8";  // 국
const std::u16string kHak = u"\u1112\u1161\u11A8";  // 학
const std::u16string kGyo = u"\u1100\u116D";        // 교

TFindOptions Opts(const char* flags) {
  TFindOptions o;
  for (const char* f = flags; *f; ++f) {
    if (*f == 'c') o.MatchCase = true;
    if (*f == 'w') o.WholeWords = true;
    if (*f == 'b') o.Backward = true;
    if (*f == 'i') o.InitialConsonants = true;
  }
  o.EntireScope = true;
  return o;
}

TEST(HangulSearch, PrecomposedAndDecomposedTextWithEveryOption) {
  struct Case {
    const char* name;
    std::u16string line;
    std::u16string text;
    const char* options;  // c case, w whole words, b backward, i initial consonants
    TPoint first, last;   // the selection; kNoPoint: not found
  };
  const TPoint none = kNoPoint;
  const Case cases[] = {
      {"precomposed as always", u"대한민국", u"한민", "", {1, 0}, {2, 0}},
      {"the syllable finds its jamo", u"대" + kHan + u"민", u"한", "", {1, 0}, {3, 0}},
      {"the jamo find the syllable", u"대한민국", kHan, "", {1, 0}, {1, 0}},
      {"jamo find jamo", u"x" + kHan + kGuk, kHan + kGuk, "", {1, 0}, {6, 0}},
      {"a word of both forms", u"x" + kHan + u"국", u"한" + kGuk, "", {1, 0}, {4, 0}},
      {"a syllable and a final jamo spell one syllable", u"하\u11AB", u"한", "", {0, 0}, {1, 0}},
      {"an open syllable is not the closed one", u"x" + kHan, u"하", "", none, none},
      {"a final jamo alone is not inside a syllable", kHan, u"\u11AB", "", none, none},
      {"backward over jamo", kHan + u" " + kHan, u"한", "b", {4, 0}, {6, 0}},
      {"case folded beside jamo", u"ABC" + kHan, u"abc한", "", {0, 0}, {5, 0}},
      {"case kept beside jamo", u"ABC" + kHan, u"abc한", "c", none, none},
      {"whole word of jamo", u"x " + kHan + u" y", u"한", "w", {2, 0}, {4, 0}},
      {"jamo inside a word", u"x" + kHan, u"한", "w", none, none},
      {"initials find syllables", u"대한 한국 학교", u"ㅎㄱ", "i", {3, 0}, {4, 0}},
      {"initials find decomposed syllables", u"a " + kHak + kGyo, u"ㅎㄱ", "i", {2, 0}, {6, 0}},
      {"initials are literal without the mode", u"한국 ㅎㄱ", u"ㅎㄱ", "", {3, 0}, {4, 0}},
      {"a double consonant is its own", u"까치 가치", u"ㄱㅊ", "i", {3, 0}, {4, 0}},
      {"initials mixed with syllables", u"한극 한국", u"ㅎ국", "i", {3, 0}, {4, 0}},
      {"an initial matches itself", u"ㅋㅋㅋ", u"ㅋㅋ", "i", {0, 0}, {1, 0}},
      {"an initial matches a lone initial jamo", u"x\u1112y", u"xㅎ", "i", {0, 0}, {1, 0}},
      {"a cluster begins no syllable", u"각", u"ㄳ", "i", none, none},
      {"initials with letters and case", u"SEOUL 서울", u"seoul ㅅㅇ", "i", {0, 0}, {7, 0}},
      {"initials as a whole word", u"한국어 한국", u"ㅎㄱ", "wi", {4, 0}, {5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedFakeUI ui;
    SearchView view({c.line}, 5);
    TPoint lastHit;
    const TFindOptions o = Opts(c.options);
    EXPECT_EQ(SearchText(view, c.text, o, -1, -1, lastHit), c.first != kNoPoint);
    if (c.first == kNoPoint) continue;
    EXPECT_EQ(view.selStart, c.first);
    EXPECT_EQ(view.selEnd, c.last);
  }
}

TEST(HangulSearch, FindNextContinuesAfterAWholeRun) {
  test::ScopedFakeUI ui;
  SearchView view({kHan + kHan + u"한"}, 5);
  TPoint lastHit;
  std::vector<TPoint> hits;
  TFindOptions o = Opts("");
  o.EntireScope = false;
  for (TPoint from = kNoPoint; SearchText(view, u"한", o, from.X, from.Y, lastHit); from = lastHit)
    hits.push_back(view.selStart);
  EXPECT_EQ(hits, (std::vector<TPoint>{{0, 0}, {3, 0}, {6, 0}}));
}

TEST(HangulSearch, ThePlainScanIsKeptUnlessTheSearchNeedsMore) {
  struct Case {
    const char* name;
    std::u16string text;
    bool initials;
    bool documentHoldsJamo;
    bool hangul;
    bool documentAsked;
  } cases[] = {
      {"Latin text", u"abc", false, true, false, false},
      {"syllables over precomposed text", u"한국", false, false, false, true},
      {"syllables over a document with jamo", u"한국", false, true, true, true},
      {"initials, mode on", u"ㅎㄱ", true, false, true, false},
      {"initials, mode off", u"ㅎㄱ", false, true, false, false},
      {"mode on without a consonant", u"abc", true, false, false, false},
      {"jamo in the text", kHan, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFindOptions o;
    o.InitialConsonants = c.initials;
    bool asked = false;
    const TTextMatcher matcher(c.text, o, [&] {
      asked = true;
      return c.documentHoldsJamo;
    });
    EXPECT_EQ(matcher.UsesHangul(), c.hangul);
    EXPECT_EQ(asked, c.documentAsked);
  }
}

// A document of many matches in every form, over several count blocks.
void ManyMatches(TOVStringList& lines) {
  std::mt19937 random(23);
  const std::u16string pieces[] = {u"ab", u"aab", u"a", u" ", u"한", kHan, u"국", kGuk, u"학교", u"x", u"AB"};
  for (int i = 0; i < 3 * kMatchCountBlock + 17; ++i) {
    std::u16string line;
    for (int k = int(random() % 12); k > 0; --k) line += pieces[random() % std::size(pieces)];
    lines.Add(line);
  }
}

// Every hit of Find Next from the document's start, one after another.
std::vector<TPoint> StepThrough(const TOVStringList& lines, const TTextMatcher& matcher) {
  std::vector<TPoint> hits;
  for (TTextHit hit = matcher.Find(lines, false, {0, 0}, lines.GetCount() - 1); hit.At != kNoPoint;
       hit = matcher.Find(lines, false, {hit.At.X + hit.Length, hit.At.Y}, lines.GetCount() - 1))
    hits.push_back(hit.At);
  return hits;
}

TEST(MatchCount, CountsAndNumbersWhatFindNextMeets) {
  TOVStringList lines;
  ManyMatches(lines);
  struct Case {
    std::u16string text;
    const char* options;
  } cases[] = {{u"ab", "c"}, {u"ab", ""}, {u"aa", ""}, {u"한", ""}, {u"한국", ""}, {u"ㅎㄱ", "i"}, {u"ab", "w"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.options) + " " + std::to_string(c.text.size()));
    const TTextMatcher matcher(c.text, Opts(c.options), [&] { return hangul::HoldsConjoiningJamo(lines); });
    const std::vector<TPoint> hits = StepThrough(lines, matcher);
    TMatchCount count;
    const std::atomic<bool> cancel{false};
    ASSERT_TRUE(CountMatches(lines, matcher, cancel, count));
    EXPECT_EQ(count.Total, int64_t(hits.size()));
    EXPECT_GT(count.Total, 500);
    // Line by line, every line widened (the count and Find scan byte lines
    // as stored, or pass them when the text cannot match there).
    size_t inLines = 0;
    std::u16string scratch;
    for (int32_t y = 0; y < lines.GetCount(); ++y) inLines += LineMatches(lines.GetView(y, scratch), matcher).size();
    EXPECT_EQ(count.Total, int64_t(inLines));
    for (size_t i : {size_t(0), hits.size() / 2, hits.size() - 1})
      EXPECT_EQ(MatchNumber(lines, matcher, count, hits[i]), int64_t(i) + 1);
  }
  // Exact ASCII: the same as counting with the standard library.
  int64_t plain = 0;
  for (int32_t y = 0; y < lines.GetCount(); ++y) {
    const std::u16string_view line = lines.GetView(y);
    for (size_t p = line.find(u"ab"); p != line.npos; p = line.find(u"ab", p + 2)) ++plain;
  }
  TMatchCount count;
  const std::atomic<bool> cancel{false};
  CountMatches(lines, TTextMatcher(u"ab", Opts("c"), nullptr), cancel, count);
  EXPECT_EQ(count.Total, plain);
}

TEST(MatchCount, CancelledCountIsIncomplete) {
  TOVStringList lines;
  ManyMatches(lines);
  TMatchCount count;
  const std::atomic<bool> cancel{true};
  EXPECT_FALSE(CountMatches(lines, TTextMatcher(u"a", Opts(""), nullptr), cancel, count));
  EXPECT_TRUE(count.Blocks.empty());
}

TEST(MatchCount, LineMatchesFollowEachOther) {
  const TTextMatcher matcher(u"aa", Opts(""), nullptr);
  EXPECT_EQ(LineMatches(u"aaaaa aA", matcher), (std::vector<TTextSpan>{{0, 2}, {2, 2}, {6, 2}}));
  const TTextMatcher jamo(u"한", Opts(""), [] { return true; });
  EXPECT_EQ(LineMatches(kHan + u"x한", jamo), (std::vector<TTextSpan>{{0, 3}, {4, 1}}));
}

}  // namespace
}  // namespace orvel
