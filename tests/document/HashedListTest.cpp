#include <gtest/gtest.h>

#include <string>

#include "viewer/document/Ovstrings.h"

using namespace orvel;

TEST(HashedList, FindsWordsByTheListCaseRule) {
  TOVHashedStringList l;
  for (const char16_t* s : {u"int", u"While", u"émile", u"한글"}) l.Add(s);
  EXPECT_EQ(l.IndexOf(u"WHILE"), 1);
  EXPECT_EQ(l.IndexOf(u"ÉMILE"), 2);
  EXPECT_EQ(l.IndexOf(u"한글"), 3);
  EXPECT_EQ(l.IndexOf(u"whilst"), -1);
  l.SetCaseSensitive(true);  // takes effect at the next rebuild
  l.Add(u"x");
  EXPECT_EQ(l.IndexOf(u"WHILE"), -1);
  EXPECT_EQ(l.IndexOf(u"While"), 1);
  // A look-up by a piece of a longer text, as the highlighter does.
  std::u16string line = u"  int x;";
  EXPECT_EQ(l.IndexOf(std::u16string_view(line).substr(2, 3)), 0);
}

TEST(HashedList, TheLastOfEqualLinesIsFound) {
  TOVHashedStringList l;
  for (const char16_t* s : {u"a", u"b", u"dup", u"c", u"d", u"DUP"}) l.Add(s);
  EXPECT_EQ(l.IndexOf(u"dup"), 5);  // equal without regard to case
  l.SetCaseSensitive(true);
  l.Add(u"e");
  EXPECT_EQ(l.IndexOf(u"dup"), 2);
}

TEST(HashedList, ChangesMakeTheHashStale) {
  TOVHashedStringList l;
  EXPECT_EQ(l.IndexOf(u"x"), -1);
  EXPECT_TRUE(l.GetValid());
  l.Add(u"x");
  EXPECT_FALSE(l.GetValid());
  EXPECT_EQ(l.IndexOf(u"x"), 0);
  l.Set(0, u"y");
  EXPECT_EQ(l.IndexOf(u"x"), -1);
  EXPECT_EQ(l.IndexOf(u"y"), 0);
  // Also inside an update.
  l.BeginUpdate();
  l.Insert(0, u"z");
  EXPECT_FALSE(l.GetValid());
  EXPECT_EQ(l.IndexOf(u"y"), 1);
  l.EndUpdate();
  l.Delete(0);
  EXPECT_EQ(l.IndexOf(u"y"), 0);
  l.Clear();
  EXPECT_EQ(l.IndexOf(u"y"), -1);
  // A decoder replaces everything.
  l.SetTextStr("p\nq", 3);
  EXPECT_EQ(l.IndexOf(u"q"), 1);
}

TEST(HashedList, LongKeysAreHashedWhole) {
  TOVHashedStringList l;
  std::u16string a(300, u'k'), b = a;
  b[250] = u'q';  // differs only after the first 127 characters
  l.Add(a);
  l.Add(b);
  std::u16string upper(300, u'K');
  EXPECT_EQ(l.IndexOf(upper), 0);
  EXPECT_EQ(l.IndexOf(b), 1);
}

TEST(StringHash, HashSumsUnitRemaindersAndChainsNewestFirst) {
  TOVStringHash h(256);
  EXPECT_EQ(h.Hash(u"ab"), uint32_t(u'A' % 127 + u'B' % 127));
  h.SetCaseSensitive(true);
  EXPECT_EQ(h.Hash(u"ab"), uint32_t(u'a' % 127 + u'b' % 127));
  h.SetCaseSensitive(false);
  const std::u16string k1 = u"key", k2 = u"KEY";
  h.Add(k1, 1);
  h.Add(k2, 2);
  EXPECT_EQ(h.ValueOf(u"Key"), 2);
  EXPECT_EQ(h.ValueOf(u"none"), -1);
  h.Clear();
  EXPECT_EQ(h.Find(u"key"), nullptr);
}
