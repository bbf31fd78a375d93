#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Errors.h"
#include "viewer/document/Ovstrings.h"

using namespace orvel;

namespace {

// Gives every unit of every line the ID 100 * row + column + 1.
void Paint(TOVSynStringList& l) {
  for (int32_t r = 0; r < l.GetCount(); ++r)
    for (int32_t c = 0; c < l.GetLength(r); ++c) l.SetStyleID(r, c, int16_t(100 * r + c + 1));
}

// The IDs of a row as a vector.
std::vector<int16_t> Ids(const TOVSynStringList& l, int32_t r) {
  std::vector<int16_t> out;
  for (int32_t c = 0; c < l.GetLength(r); ++c) out.push_back(l.GetStyleID(r, c));
  return out;
}

TOVSynStringList& Fill(TOVSynStringList& l, std::initializer_list<const char16_t*> lines) {
  for (const char16_t* s : lines) l.Add(s);
  return l;
}

}  // namespace

TEST(StyledList, NewLinesStartAtZeroAndClearStylesResets) {
  TOVSynStringList l;
  Fill(l, {u"abc", u"", u"de"});
  l.Insert(1, u"xy");
  for (int32_t r = 0; r < l.GetCount(); ++r) EXPECT_EQ(Ids(l, r), std::vector<int16_t>(size_t(l.GetLength(r)), 0));
  EXPECT_EQ(l.GetStyles(2), nullptr);  // an empty line reads no IDs
  // Columns outside a row read 0 and write nothing.
  l.SetStyleID(2, 0, 9);
  l.SetStyleID(0, 3, 9);
  l.SetStyleID(0, -1, 9);
  EXPECT_EQ(l.GetStyleID(2, 0), 0);
  EXPECT_EQ(l.GetStyleID(0, 3), 0);
  EXPECT_EQ(Ids(l, 1), std::vector<int16_t>(2, 0));
  Paint(l);
  l.SetStyleID(0, 0, -5);
  EXPECT_EQ(l.GetStyleID(0, 0), -5);
  l.ClearStyles();
  for (int32_t r = 0; r < l.GetCount(); ++r) EXPECT_EQ(Ids(l, r), std::vector<int16_t>(size_t(l.GetLength(r)), 0));
}

// ClearStyles passes over a list whose IDs cannot have been written; each
// way of writing IDs must still be cleared, and clearing twice in a row too.
TEST(StyledList, ClearStylesClearsEveryWayOfWritingIds) {
  auto allZero = [](const TOVSynStringList& l) {
    for (int32_t r = 0; r < l.GetCount(); ++r)
      if (Ids(l, r) != std::vector<int16_t>(size_t(l.GetLength(r)), 0)) return false;
    return true;
  };
  TOVSynStringList l;
  Fill(l, {u"abc", u"de"});
  l.ClearStyles();
  EXPECT_TRUE(allZero(l));
  l.GetStylesForWrite(1)[1] = 7;
  l.ClearStyles();
  EXPECT_TRUE(allZero(l));
  Paint(l);
  l.ClearStyles();
  l.ClearStyles();
  EXPECT_TRUE(allZero(l));
  TOVSynStringList painted, copy;
  Paint(Fill(painted, {u"fgh"}));
  copy.AddStrings(painted);
  EXPECT_EQ(copy.GetStyleID(0, 2), 3);
  copy.ClearStyles();
  EXPECT_TRUE(allZero(copy));
  l.Assign(painted);
  l.ClearStyles();
  EXPECT_TRUE(allZero(l));
}

TEST(StyledList, IdsStayWithTheirLinesWhenLinesMove) {
  TOVSynStringList l;
  Fill(l, {u"zero", u"one", u"two", u"three"});
  Paint(l);
  const std::vector<int16_t> one = Ids(l, 1), three = Ids(l, 3);
  l.Delete(2);
  EXPECT_EQ(Ids(l, 1), one);
  EXPECT_EQ(Ids(l, 2), three);
  l.Insert(0, u"new");
  EXPECT_EQ(Ids(l, 0), std::vector<int16_t>(3, 0));
  EXPECT_EQ(Ids(l, 2), one);
  // Sorting moves the IDs with the texts.
  l.Sort();
  for (int32_t r = 0; r < l.GetCount(); ++r) {
    if (l.GetView(r) == u"one") {
      EXPECT_EQ(Ids(l, r), one);
    } else if (l.GetView(r) == u"three") {
      EXPECT_EQ(Ids(l, r), three);
    }
  }
  // A replaced text gets a zeroed array of its own length.
  l.Set(0, u"much longer text");
  EXPECT_EQ(Ids(l, 0), std::vector<int16_t>(16, 0));
}

TEST(StyledList, RowErrorsNameTheOperation) {
  TOVSynStringList l;
  Fill(l, {u"a"});
  try {
    l.GetStyleID(1, 0);
    FAIL();
  } catch (const ERangeError& e) {
    EXPECT_EQ(e.Message(), ERangeError(u"TOVSynStringList.GetStyleID", 1).Message());
  }
  try {
    l.SetStyleID(-1, 0, 1);
    FAIL();
  } catch (const ERangeError& e) {
    EXPECT_EQ(e.Message(), ERangeError(u"TOVSynStringList.SetStyleID(Row)", -1).Message());
  }
  try {
    l.Delete(1);
    FAIL();
  } catch (const ERangeError& e) {
    EXPECT_EQ(e.Message(), ERangeError(u"TOVSynStringList.Delete", 1).Message());
  }
  try {
    l.Insert(1, u"x");
    FAIL();
  } catch (const ERangeError& e) {
    EXPECT_EQ(e.Message(), ERangeError(u"TOVSynStringList.Insert", 1).Message());
  }
  EXPECT_EQ(l.GetCount(), 1);
}

TEST(StyledList, AssignAndAddStringsCopyIdsOnlyFromStyledLists) {
  TOVSynStringList src;
  int obj;
  Fill(src, {u"alpha", u"", u"beta"});
  src.SetObject(2, &obj);
  Paint(src);

  TOVSynStringList dst;
  Fill(dst, {u"old"});
  dst.Assign(src);
  ASSERT_EQ(dst.GetCount(), 3);
  EXPECT_EQ(dst.GetObject(2), &obj);
  for (int32_t r = 0; r < 3; ++r) EXPECT_EQ(Ids(dst, r), Ids(src, r));

  // From a plain list: texts and objects, IDs 0.
  TOVStringList plain;
  plain.AddObject(u"text", &obj);
  dst.Assign(plain);
  ASSERT_EQ(dst.GetCount(), 1);
  EXPECT_EQ(dst.GetObject(0), &obj);
  EXPECT_EQ(Ids(dst, 0), std::vector<int16_t>(4, 0));

  // Any other class fails.
  TOVHashedStringList hashed;
  EXPECT_THROW(dst.Assign(hashed), EConvertError);

  // Appending a styled list keeps the earlier lines' IDs.
  TOVSynStringList acc;
  Fill(acc, {u"mine"});
  acc.SetStyleID(0, 3, 42);
  acc.AddStrings(src);
  ASSERT_EQ(acc.GetCount(), 4);
  EXPECT_EQ(acc.GetStyleID(0, 3), 42);
  for (int32_t r = 0; r < 3; ++r) EXPECT_EQ(Ids(acc, r + 1), Ids(src, r));
  // Also onto itself.
  acc.AddStrings(acc);
  ASSERT_EQ(acc.GetCount(), 8);
  EXPECT_EQ(acc.GetStyleID(4, 3), 42);
  EXPECT_EQ(Ids(acc, 7), Ids(src, 2));
}

// A highlighting run that may be stopped sets the IDs aside: the lines get
// fresh zeroed arrays, and either the old IDs come back unchanged or the
// new ones stay and the old go.
TEST(StyledList, StylesSetAsideComeBackOrGiveWayToTheNewOnes) {
  TOVSynStringList l;
  Fill(l, {u"zero", u"", u"two", u"three"});
  Paint(l);
  std::vector<std::vector<int16_t>> before;
  for (int32_t r = 0; r < l.GetCount(); ++r) before.push_back(Ids(l, r));
  auto ids = [&] {
    std::vector<std::vector<int16_t>> now;
    for (int32_t r = 0; r < l.GetCount(); ++r) now.push_back(Ids(l, r));
    return now;
  };
  auto zeros = [&] {
    for (int32_t r = 0; r < l.GetCount(); ++r)
      if (Ids(l, r) != std::vector<int16_t>(size_t(l.GetLength(r)), 0)) return false;
    return true;
  };
  {
    TOVSynStringList::TStylesAside aside;
    l.SetStylesAside(aside);
    EXPECT_TRUE(zeros());
    l.SetStyleID(0, 1, 77);
    l.GetStylesForWrite(3)[4] = 78;
    EXPECT_TRUE(l.RestoreStyles(aside));
    EXPECT_EQ(ids(), before);
    // The list goes on with the old arrays: they are freed and replaced as
    // its own.
    l.Set(3, u"tree");
    EXPECT_EQ(Ids(l, 3), std::vector<int16_t>(4, 0));
  }
  {
    TOVSynStringList::TStylesAside aside;
    l.SetStylesAside(aside);
    l.SetStyleID(2, 2, 9);
  }  // dropped: the new IDs stay
  EXPECT_EQ(Ids(l, 2), std::vector<int16_t>({0, 0, 9}));
  EXPECT_EQ(Ids(l, 0), std::vector<int16_t>(4, 0));
  l.Delete(0);
  l.ClearStyles();
  EXPECT_TRUE(zeros());
  {
    // Nothing written: nothing to keep, and the IDs come back as zeros.
    TOVSynStringList::TStylesAside aside;
    l.SetStylesAside(aside);
    EXPECT_FALSE(aside.Kept);
    l.SetStyleID(1, 0, 5);
    EXPECT_TRUE(l.RestoreStyles(aside));
    EXPECT_TRUE(zeros());
  }
  // Lines added or replaced meanwhile: the old arrays no longer fit them,
  // so every ID reads 0 and the list stays whole.
  for (int change = 0; change < 2; ++change) {
    Paint(l);
    TOVSynStringList::TStylesAside aside;
    l.SetStylesAside(aside);
    if (change == 0) l.Add(u"added");
    else l.Set(0, u"replaced");
    l.SetStyleID(0, 0, 3);
    EXPECT_FALSE(l.RestoreStyles(aside)) << change;
    EXPECT_TRUE(zeros()) << change;
    l.Delete(0);
    l.Add(u"more");
  }
  l.Clear();
  EXPECT_EQ(l.GetCount(), 0);
}
