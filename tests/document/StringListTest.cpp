#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Errors.h"
#include "viewer/document/Ovstrings.h"

using namespace orvel;

namespace {

std::vector<std::u16string> Lines(const TOVStringList& l) {
  std::vector<std::u16string> out;
  for (int32_t i = 0; i < l.GetCount(); ++i) out.emplace_back(l.GetView(i));
  return out;
}

// Counts notifications and what TextLoaded said in each.
struct Notes {
  int count = 0;
  std::vector<bool> loaded;
  void Attach(TOVStringList& l) {
    l.OnChange = [this](TOVStringList* s) {
      ++count;
      loaded.push_back(s->GetTextLoaded());
    };
  }
};

std::u16string RangeMessage(const char16_t* context, int index) { return ERangeError(context, index).Message(); }

}  // namespace

TEST(StringList, CapacityFollowsTheGrowthRule) {
  TOVStringList l;
  std::vector<int32_t> seen;
  for (int i = 0; i < 100; ++i) {
    l.Add(u"x");
    if (seen.empty() || seen.back() != l.GetCapacity()) seen.push_back(l.GetCapacity());
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{4, 8, 12, 28, 44, 60, 76, 95, 118}));
  l.Clear();
  EXPECT_EQ(l.GetCapacity(), 0);
}

TEST(StringList, StoresCopiesWithObjectsAndKeepsThemInOrder) {
  TOVStringList l;
  std::u16string text = u"first";
  int a, b, c;
  l.AddObject(text.c_str(), &a);
  text = u"changed";  // the list holds its own copy
  l.AddObject(u"second", &b);
  l.Add(nullptr);  // a null text is an empty line
  l.AddObject(u"fourth", &c);
  EXPECT_EQ(Lines(l), (std::vector<std::u16string>{u"first", u"second", u"", u"fourth"}));
  EXPECT_EQ(l.GetLength(2), 0);
  EXPECT_EQ(l.Get(2)[0], 0);
  EXPECT_EQ(l.GetObject(2), nullptr);

  l.Insert(0, u"zero");
  EXPECT_EQ(l.GetObject(1), &a);
  EXPECT_EQ(l.GetObject(0), nullptr);
  // Deleting the last and the second-to-last keeps the others with their objects.
  l.Delete(4);
  l.Delete(2);
  EXPECT_EQ(Lines(l), (std::vector<std::u16string>{u"zero", u"first", u""}));
  EXPECT_EQ(l.GetObject(1), &a);
  EXPECT_EQ(l.GetCount(), 3);

  l.Set(1, u"replaced, and longer than before");
  EXPECT_EQ(l.GetView(1), u"replaced, and longer than before");
  EXPECT_EQ(l.GetObject(1), &a);
  EXPECT_EQ(std::u16string(l.Get(1)), u"replaced, and longer than before");
}

TEST(StringList, IndexErrorsNameTheOperationAndChangeNothing) {
  TOVStringList l;
  l.Add(u"a");
  l.Add(u"b");
  struct Case {
    const char16_t* context;
    int index;
    std::function<void()> call;
  };
  std::vector<Case> cases = {
      {u"TOVStringList.Get", 7, [&] { l.Get(7); }},
      {u"TOVStringList.Get", -1, [&] { l.Get(-1); }},
      {u"TOVStringList.Set", 2, [&] { l.Set(2, u"x"); }},
      {u"TOVStringList.GetObject", 2, [&] { l.GetObject(2); }},
      {u"TOVStringList.SetObject", -1, [&] { l.SetObject(-1, nullptr); }},
      {u"TOVStringList.Delete", 2, [&] { l.Delete(2); }},
      {u"TOVStringList.Insert", 2, [&] { l.Insert(2, u"x"); }},  // Insert at Count
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error for " << std::string(c.context, c.context + 1);
    } catch (const ERangeError& e) {
      EXPECT_EQ(e.Message(), RangeMessage(c.context, c.index));
    }
  }
  EXPECT_EQ(Lines(l), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_EQ(RangeMessage(u"TOVStringList.Get", 7), u"TOVStringList.Get:범위를 벗어 난 인덱스 참조(7)");
  TOVStringList empty;
  EXPECT_THROW(empty.Insert(0, u"x"), ERangeError);
}

TEST(StringList, UpdatesNestAndNotifyOnceAtTheOuterEnd) {
  TOVStringList l;
  Notes n;
  n.Attach(l);
  l.Add(u"a");
  EXPECT_EQ(n.count, 1);
  l.BeginUpdate();
  l.BeginUpdate();
  l.Add(u"b");
  l.Delete(0);
  l.EndUpdate();
  EXPECT_EQ(n.count, 1);
  EXPECT_TRUE(l.GetUpdating());
  l.EndUpdate();
  EXPECT_EQ(n.count, 2);
  EXPECT_FALSE(l.GetUpdating());
  // An unmatched EndUpdate stays at 0 and still notifies.
  l.EndUpdate();
  EXPECT_EQ(l.GetUpdateCount(), 0);
  EXPECT_EQ(n.count, 3);
  // SetObject sends nothing.
  l.SetObject(0, &n);
  EXPECT_EQ(n.count, 3);
}

TEST(StringList, SortedListsSortAndSearchByTheirCaseRule) {
  TOVStringList l;
  for (const char16_t* s : {u"pear", u"Apple", u"fig", u"banana", u"cherry"}) l.Add(s);
  l.SetSorted(true);
  EXPECT_EQ(Lines(l), (std::vector<std::u16string>{u"Apple", u"banana", u"cherry", u"fig", u"pear"}));
  // Every Add on a sorted list outside an update re-sorts.
  l.Add(u"date");
  EXPECT_EQ(l.Get(3), std::u16string(u"date"));

  EXPECT_EQ(l.IndexOf(u"APPLE"), 0);  // CaseSensitive false
  EXPECT_EQ(l.IndexOf(u"fig"), 4);
  EXPECT_EQ(l.IndexOf(u"grape"), -1);
  l.SetCaseSensitive(true);
  EXPECT_EQ(l.IndexOf(u"APPLE"), -1);
  EXPECT_EQ(l.IndexOf(u"Apple"), 0);

  // Unsorted: a case-sensitive scan that finds the first equal line.
  TOVStringList u;
  for (const char16_t* s : {u"b", u"A", u"b"}) u.Add(s);
  EXPECT_EQ(u.IndexOf(u"a"), -1);
  EXPECT_EQ(u.IndexOf(u"b"), 0);

  // Objects travel with their lines when sorting.
  TOVStringList o;
  int x, y;
  o.AddObject(u"z", &x);
  o.AddObject(u"a", &y);
  o.Sort();
  EXPECT_EQ(o.GetObject(0), &y);
  EXPECT_EQ(o.GetObject(1), &x);
}

TEST(StringList, QuickSortHandlesManyEqualAndMixedLines) {
  TOVStringList l;
  std::vector<std::u16string> want;
  uint32_t seed = 12345;
  for (int i = 0; i < 2000; ++i) {
    seed = seed * 1103515245 + 12345;
    std::u16string s(1 + (seed >> 8) % 3, char16_t(u'a' + (seed >> 16) % 4));
    l.Add(s);
  }
  l.Sort();
  for (int32_t i = 1; i < l.GetCount(); ++i) EXPECT_LE(l.GetView(i - 1), l.GetView(i)) << i;
}

TEST(StringList, AssignTakesOnlyExactlyAPlainList) {
  TOVStringList src;
  int obj;
  src.AddObject(u"b", &obj);
  src.Add(u"a");
  src.SetDelimiter(',');
  src.SetCaseSensitive(true);
  src.SetSorted(true);
  TOVStringList dst;
  dst.Add(u"old");
  Notes n;
  n.Attach(dst);
  dst.Assign(src);
  EXPECT_EQ(Lines(dst), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_EQ(dst.GetObject(1), &obj);
  EXPECT_EQ(dst.GetDelimiter(), ',');
  EXPECT_TRUE(dst.GetCaseSensitive());
  EXPECT_TRUE(dst.GetSorted());
  EXPECT_EQ(n.count, 1);

  // Assigning a list to itself keeps its lines.
  dst.Assign(dst);
  EXPECT_EQ(dst.GetCount(), 2);

  TOVSynStringList syn;
  TOVHashedStringList hashed;
  EXPECT_THROW(dst.Assign(syn), EConvertError);
  EXPECT_THROW(dst.Assign(hashed), EConvertError);
  EXPECT_EQ(dst.GetCount(), 2);
}

TEST(StringList, AddStringsAppendsInOneUpdateAndDoublesItself) {
  TOVStringList l;
  l.Add(u"a");
  l.Add(u"b");
  Notes n;
  n.Attach(l);
  l.AddStrings(l);
  EXPECT_EQ(Lines(l), (std::vector<std::u16string>{u"a", u"b", u"a", u"b"}));
  EXPECT_EQ(n.count, 1);
}

TEST(StringList, DelimitedTextSplitsOnRunsOfSeparators) {
  struct Case {
    char delimiter;
    std::u16string text;
    std::vector<std::u16string> items;
  };
  const std::vector<Case> cases = {
      {' ', u"  a  b ", {u"", u"a", u"b"}},
      {' ', u"a\r\nb", {u"a", u"b"}},
      {' ', u"a\tb c", {u"a\tb", u"c"}},
      {',', u"x, y,,z", {u"x", u" y", u"z"}},
      {' ', u"", {}},
      {' ', std::u16string(u"ab\0cd", 5), {u"ab"}},  // a zero unit ends the text
      {char(0xA0), u"a\u00A0b", {u"a\u00A0b"}},      // only 7-bit delimiters split
  };
  for (const Case& c : cases) {
    TOVStringList l;
    l.SetDelimiter(c.delimiter);
    l.SetDelimitedText(c.text);
    EXPECT_EQ(Lines(l), c.items);
  }
  // Items longer than any fixed buffer are kept whole.
  TOVStringList l;
  std::u16string longWord(5000, u'w');
  l.SetDelimitedText(u"x " + longWord + u" y");
  EXPECT_EQ(Lines(l), (std::vector<std::u16string>{u"x", longWord, u"y"}));
  // Delimiter 0 leaves the list as it was.
  l.SetDelimiter(0);
  l.SetDelimitedText(u"p q");
  EXPECT_EQ(l.GetCount(), 3);
}

TEST(StringList, DelimitedTextJoinsWithoutQuoting) {
  TOVStringList l;
  EXPECT_EQ(l.GetDelimitedText(), u"");
  l.SetDelimiter(',');
  for (const char16_t* s : {u"a", u"", u"b c"}) l.Add(s);
  EXPECT_EQ(l.GetDelimitedText(), u"a,,b c");
}

TEST(StringList, OverridesAreHonouredByTheBaseOwnCalls) {
  struct Counting : TOVStringList {
    int addObject = 0, setCapacity = 0, changed = 0;
    int32_t AddObject(std::u16string_view s, void* o) override {
      ++addObject;
      return TOVStringList::AddObject(s, o);
    }
    void SetCapacity(int32_t n) override {
      ++setCapacity;
      TOVStringList::SetCapacity(n);
    }
    void Changed() override {
      ++changed;
      TOVStringList::Changed();
    }
  } l;
  l.Add(u"a");              // Add -> AddObject, Grow -> SetCapacity
  l.SetTextStr("x\ny", 3);  // the decoders add through Add
  l.Clear();                // Clear -> SetCapacity, Changed
  EXPECT_EQ(l.addObject, 3);
  EXPECT_GE(l.setCapacity, 3);
  EXPECT_GE(l.changed, 4);
}

TEST(StringList, ManyLinesStayAddressableWhileOthersComeAndGo) {
  // Texts keep their addresses until their own line goes, whatever happens
  // to other lines; removed lines give their blocks back.
  TOVStringList l;
  std::vector<const char16_t*> kept;
  for (int i = 0; i < 50000; ++i) l.Add(std::u16string(1 + i % 40, char16_t(u'a' + i % 26)));
  for (int i = 0; i < 1000; ++i) kept.push_back(l.Get(i));
  for (int i = 0; i < 40000; ++i) l.Delete(l.GetCount() - 1);
  for (int i = 0; i < 40000; ++i) l.Add(u"new line");
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(l.Get(i), kept[size_t(i)]);
    ASSERT_EQ(l.GetView(i), std::u16string(1 + i % 40, char16_t(u'a' + i % 26)));
  }
}
