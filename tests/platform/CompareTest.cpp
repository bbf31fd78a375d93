#include <gtest/gtest.h>

#include "platform/Compare.h"

using namespace orvel;

TEST(Compare, OrderIsLocaleAwareAndCaseSensitiveUnlessAsked) {
  EXPECT_LT(CompareText(u"apple", u"Banana"), 0);  // word order, not code order
  EXPECT_NE(CompareText(u"abc", u"ABC"), 0);
  EXPECT_EQ(CompareText(u"abc", u"abc"), 0);
  EXPECT_EQ(CompareTextI(u"abc", u"ABC"), 0);
  EXPECT_EQ(CompareTextI(u"Straße", u"STRASSE") == 0, false);  // simple mapping only
  EXPECT_LT(CompareText(u"가", u"나"), 0);
}

TEST(Compare, CaseMappingCoversNonAsciiLetters) {
  EXPECT_EQ(UpperCase(u"abcé한ß"), u"ABCÉ한ß");
  EXPECT_TRUE(EqualsIgnoreCase(u"ÉCOLE", u"école"));
  EXPECT_TRUE(EqualsIgnoreCase(u"Σίσυφος", u"ΣΊΣΥΦΟΣ"));
  EXPECT_FALSE(EqualsIgnoreCase(u"abc", u"abd"));
  EXPECT_FALSE(EqualsIgnoreCase(u"abc", u"ab"));
}
