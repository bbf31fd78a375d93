#include "checker/CheckerArgs.h"

#include <gtest/gtest.h>

#include "viewer/app/CheckerLaunch.h"

namespace orvel {
namespace {

std::vector<std::u16string> Argv(std::vector<std::u16string> values) {
  values.insert(values.begin(), u"/opt/orvel/renewscout");
  return values;
}

TEST(CheckerArgs, AcceptsOnlyFiveValuesAndAnOptionalSwitch) {
  const std::vector<std::u16string> five = {u"OrvelReader", u"200712211200", u"1.0.2.448",
                                            u"http://127.0.0.1/update/orvelreader.update", u"English"};
  struct Case {
    size_t values;
    bool accepted;
  } cases[] = {{0, false}, {4, false}, {5, true}, {6, true}, {7, false}};
  for (const Case& c : cases) {
    std::vector<std::u16string> values = five;
    values.resize(c.values, u"showupdatemsg");
    TCheckerArgs args;
    args.Title = u"untouched";
    EXPECT_EQ(ParseCheckerArgs(Argv(values), args), c.accepted) << c.values;
    if (!c.accepted) {
      EXPECT_EQ(args.Title, u"untouched");
    }
  }
}

TEST(CheckerArgs, FillsTheFieldsInOrder) {
  TCheckerArgs args;
  ASSERT_TRUE(ParseCheckerArgs(Argv({u"My Product", u"200712211200", u"1.0", u"http://h/u", u"Korean"}), args));
  EXPECT_EQ(args.Title, u"My Product");
  EXPECT_EQ(args.BuildStamp, u"200712211200");
  EXPECT_EQ(args.Version, u"1.0");
  EXPECT_EQ(args.UpdateURL, u"http://h/u");
  EXPECT_EQ(args.Language, u"Korean");
  EXPECT_FALSE(args.ShowUpdateMsg);
}

TEST(CheckerArgs, TheSwitchCountsOnlyInItsExactSpelling) {
  const struct {
    std::u16string word;
    bool set;
  } cases[] = {{u"showupdatemsg", true},
               {u"ShowUpdateMsg", false},
               {u"SHOWUPDATEMSG", false},
               {u"showupdatemsg ", false},
               {u"other", false}};
  for (const auto& c : cases) {
    TCheckerArgs args;
    ASSERT_TRUE(ParseCheckerArgs(Argv({u"a", u"b", u"c", u"d", u"e", c.word}), args));
    EXPECT_EQ(args.ShowUpdateMsg, c.set);
  }
}

TEST(CheckerLaunch, StartsRenewscoutBesideTheViewerWithTheBuildValues) {
  const TCheckerCommand quiet = BuildCheckerCommand("/opt/orvel reader", true);
  EXPECT_EQ(quiet.Program, "/opt/orvel reader/renewscout");
  const std::u16string url = CheckerUpdateURL();
  ASSERT_EQ(quiet.Arguments.size(), 5u);
  EXPECT_EQ(quiet.Arguments[0], u"OrvelReader");
  EXPECT_EQ(quiet.Arguments[1].size(), 12u);
  EXPECT_EQ(quiet.Arguments[2], u"1.0.2.448");
  EXPECT_EQ(quiet.Arguments[3], url);
  EXPECT_EQ(quiet.Arguments[4], u"English");  // the start-up check ends with the language
  EXPECT_EQ(url.rfind(u"http://", 0), 0u);
  EXPECT_TRUE(url.ends_with(u"/update/orvelreader.update"));

  const TCheckerCommand menu = BuildCheckerCommand("/opt/orvel", false);
  ASSERT_EQ(menu.Arguments.size(), 6u);
  EXPECT_EQ(menu.Arguments.back(), u"showupdatemsg");

  // What the viewer sends is what renewscout accepts.
  std::vector<std::u16string> argv = menu.Arguments;
  argv.insert(argv.begin(), u"renewscout");
  TCheckerArgs args;
  ASSERT_TRUE(ParseCheckerArgs(argv, args));
  EXPECT_TRUE(args.ShowUpdateMsg);
  EXPECT_EQ(args.UpdateURL, url);
}

}  // namespace
}  // namespace orvel
