#include "checker/UpdateInfo.h"

#include <gtest/gtest.h>

#include "checker/TextLines.h"

namespace orvel {
namespace {

constexpr char16_t kStamp[] = u"200712211200";

TEST(UpdateInfo, JudgesTheStampAgainstTheRunningBuild) {
  const struct {
    const char* text;
    TUpdateOutcome outcome;
  } cases[] = {
      {"OVUPDATEINFO1\r\n200712211201\r\n1.0.3\r\n", TUpdateOutcome::Newer},
      {"OVUPDATEINFO1\r\n200712211200\r\n1.0.2\r\n", TUpdateOutcome::NotNewer},
      {"OVUPDATEINFO1\r\n200712211159\r\n1.0.1\r\n", TUpdateOutcome::NotNewer},
      {"OVUPDATEINFO1 and more\n200801010000\n1.1\n", TUpdateOutcome::Newer},
      {"OVUPDATEINFO1\r200801010000\r1.1", TUpdateOutcome::Newer},  // CR only, no final break
      {"OVUPDATEINFO1\n200801010000\n1.1\nignored\nlines\n", TUpdateOutcome::Newer},
      {"ovupdateinfo1\n200801010000\n1.1\n", TUpdateOutcome::Unusable},
      {"OVUPDATEINFO\n200801010000\n1.1\n", TUpdateOutcome::Unusable},
      {"OVUPDATEINFO1\n200801010000\n", TUpdateOutcome::Unusable},  // two lines
      {"\xEF\xBB\xBFOVUPDATEINFO1\n200801010000\n1.1\n", TUpdateOutcome::Unusable},
      {"<html><body>404</body></html>", TUpdateOutcome::Unusable},
      {"", TUpdateOutcome::Unusable},
  };
  for (const auto& c : cases) EXPECT_EQ(JudgeUpdateInfo(c.text, kStamp).Outcome, c.outcome) << c.text;
}

TEST(UpdateInfo, TakesTheVersionFromLineThreeInTheAnsiCodePage) {
  // "1.1 베타" in code page 949.
  const TUpdateVerdict v = JudgeUpdateInfo("OVUPDATEINFO1\r\n200801010000\r\n1.1 \xBA\xA3\xC5\xB8\r\n", kStamp);
  EXPECT_EQ(v.Outcome, TUpdateOutcome::Newer);
  EXPECT_EQ(v.Version, u"1.1 베타");
}

TEST(UpdateInfo, TestersFetchTheTestAddress) {
  EXPECT_EQ(UpdateAddress(u"http://h/u", false), u"http://h/u");
  EXPECT_EQ(UpdateAddress(u"http://h/u", true), u"http://h/u.test");
}

TEST(UpdateInfo, NewVersionTextReplacesOnlyTheFirstPlaceholder) {
  EXPECT_EQ(NewVersionText(u"New <b>%s</b> 100% ready %s %d", u"1.2"), u"New <b>1.2</b> 100% ready %s %d");
  EXPECT_EQ(NewVersionText(u"no placeholder", u"1.2"), u"no placeholder");
  const std::u16string cut = NewVersionText(u"%s", std::u16string(300, u'9'));
  EXPECT_EQ(cut.size(), kMaxLabelText);
  // A surrogate pair at the cut is dropped whole.
  std::u16string pairAtCut(254, u'a');
  pairAtCut += u"\U0001F600";
  EXPECT_EQ(NewVersionText(u"%s", pairAtCut), std::u16string(254, u'a'));
}

TEST(TextLines, SplitsOnEveryLineEnd) {
  using L = std::vector<std::u16string>;
  EXPECT_EQ(SplitTextLines(u"a\r\nb\rc\nd"), (L{u"a", u"b", u"c", u"d"}));
  EXPECT_EQ(SplitTextLines(u"a\n"), (L{u"a"}));
  EXPECT_EQ(SplitTextLines(u"a\n\nb\r\n\r\n"), (L{u"a", u"", u"b", u""}));
  EXPECT_EQ(SplitTextLines(u""), L{});
}

}  // namespace
}  // namespace orvel
