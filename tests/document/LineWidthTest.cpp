// Lines stored one byte a unit and lines stored as UTF-16 behave alike
// through every way of reading and changing the list.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ListLines.h"
#include "support/Utf16Bytes.h"
#include "viewer/document/Ovstrings.h"

using namespace orvel;
using test::Lines;
using test::LinesOf;
using test::Utf16Bytes;

namespace {

std::string Widths(const TOVStringList& l) {
  std::string out;
  for (int32_t i = 0; i < l.GetCount(); ++i) out += l.GetText(i).Wide ? 'w' : 'b';
  return out;
}

}  // namespace

TEST(LineWidth, EachDecoderKeepsLinesBelow0x100AsBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    void (TOVStringList::*decode)(const char*, int64_t);
    Lines lines;
    std::string widths;
  };
  const Case cases[] = {
      {"ANSI",
       std::string("ab\r\n\xB0\xA1\nx\0y\n\nabcd", 16),
       &TOVStringList::SetTextStr,
       {u"ab", u"\uAC00", u"x\u2400y", u"", u"abcd"},
       "bwwbb"},
      {"UTF-8",
       std::string("abc\n\xC3\xA9t\xC3\xA9\n\xC3\xA9\xC4\x89\n\xEA\xB0\x80z\n\xE0\n1234\n\xC3\xA9\0", 30),
       &TOVStringList::SetUtf8TextStr,
       {u"abc", u"\u00E9t\u00E9", u"\u00E9\u0109", u"\uAC00z", u"\uFFFD", u"1234", u"\u00E9\u2400"},
       "bbwwwbw"},
  };
  for (const Case& c : cases) {
    TOVStringList l;
    (l.*c.decode)(c.bytes.data(), int64_t(c.bytes.size()));
    EXPECT_EQ(LinesOf(l), c.lines) << c.name;
    EXPECT_EQ(Widths(l), c.widths) << c.name;
  }
  for (bool big : {false, true}) {
    const std::string withMark = Utf16Bytes(u"\uFEFFa\u00E9\n\uAC00\nbc", big);
    TOVStringList l;
    l.SetUnicodeTextStr(reinterpret_cast<const char16_t*>(withMark.data()), int64_t(withMark.size()));
    EXPECT_EQ(LinesOf(l), (Lines{u"a\u00E9", u"\uAC00", u"bc"})) << big;
    EXPECT_EQ(Widths(l), "bwb") << big;
  }
}

TEST(LineWidth, ByteTextsAreZeroTerminatedAndFollowOneAnother) {
  // Searches scan runs of lines as one block: a text of L bytes is followed
  // by its zero, a zero padding byte when L is even, then the next text.
  TOVStringList l;
  const std::string text = "\nx\nxy\nxyz\nwxyz\nvwxyz\n";
  l.SetTextStr(text.data(), int64_t(text.size()));
  ASSERT_EQ(l.GetCount(), 6);
  for (int32_t i = 0; i < l.GetCount(); ++i) {
    const TLineText t = l.GetText(i);
    ASSERT_FALSE(t.Wide);
    EXPECT_EQ(t.Bytes()[t.Length], 0);
    if (t.Length % 2 == 0) {
      EXPECT_EQ(t.Bytes()[t.Length + 1], 0);
    }
    if (i + 1 < l.GetCount()) {
      EXPECT_EQ(l.GetText(i + 1).Data, t.Bytes() + t.Length + 1 + (t.Length % 2 == 0));
    }
  }
}

TEST(LineWidth, GetKeepsAUtf16CopyUntilTheLineChanges) {
  TOVStringList l;
  l.Add(u"first");
  l.Add(u"\uD55C\uAE00");
  const char16_t* copy = l.Get(0);
  EXPECT_EQ(std::u16string(copy), u"first");
  EXPECT_EQ(l.GetView(0).data(), copy);  // the same copy each time
  l.Insert(0, u"new");
  l.Add(u"more");
  l.Delete(2);
  EXPECT_EQ(l.Get(1), copy);
  EXPECT_EQ(std::u16string(copy), u"first");
  // A replaced line is stored anew, in the width its text needs.
  l.Set(1, u"\uAC00");
  EXPECT_EQ(Widths(l), "bwb");
  l.Set(1, u"\u00FF\u0001");
  EXPECT_EQ(Widths(l), "bbb");
  EXPECT_EQ(l.GetView(1), u"\u00FF\u0001");
}

TEST(LineWidth, ListOperationsSeeTheSameTextsInEitherWidth) {
  TOVStringList l;
  const std::string text = "pear\n\xEA\xB0\x80\napple\nbanana\n";
  l.SetUtf8TextStr(text.data(), int64_t(text.size()));
  ASSERT_EQ(Widths(l), "bwbb");
  EXPECT_EQ(l.IndexOf(u"apple"), 2);
  EXPECT_EQ(l.IndexOf(u"\uAC00"), 1);
  EXPECT_EQ(l.IndexOf(u"appl"), -1);
  EXPECT_EQ(l.GetDelimitedText(), u"pear \uAC00 apple banana");

  TOVStringList copy;
  copy.Assign(l);
  EXPECT_EQ(LinesOf(copy), LinesOf(l));
  copy.AddStrings(copy);
  EXPECT_EQ(copy.GetCount(), 8);

  TOVSynStringList styled;
  styled.AddStrings(l);
  EXPECT_EQ(LinesOf(styled), LinesOf(l));
  EXPECT_EQ(styled.GetLength(2), 5);
  EXPECT_NE(styled.GetStyles(2), nullptr);

  copy.Sort();  // Korean order: Hangul first
  EXPECT_EQ(LinesOf(copy), (Lines{u"\uAC00", u"\uAC00", u"apple", u"apple", u"banana", u"banana", u"pear", u"pear"}));

  const std::string path = ::testing::TempDir() + "linewidth.txt";
  l.SaveToFile(path);
  std::ifstream in(path, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, std::string("p\0e\0a\0r\0\n\0\x00\xAC\n\0a\0p\0p\0l\0e\0\n\0b\0a\0n\0a\0n\0a\0\n\0", 40));
}

TEST(LineWidth, ADerivedListGetsByteLinesThroughItsOwnAdd) {
  struct Recording : TOVStringList {
    Lines added;
    int32_t AddObject(std::u16string_view s, void* object) override {
      added.emplace_back(s);
      return TOVStringList::AddObject(s, object);
    }
  };
  Recording l;
  const std::string text = "one\ntwo three\n\xB0\xA1\n";
  l.SetTextStr(text.data(), int64_t(text.size()));
  EXPECT_EQ(l.added, (Lines{u"one", u"two three", u"\uAC00"}));
  EXPECT_EQ(LinesOf(l), l.added);
}

TEST(LineWidth, ANonAsciiByteAnywhereInALineMakesItUtf16) {
  // Where the byte falls against the scan's 16- and 32-byte steps, and
  // against the line end, must not matter.
  for (size_t before = 0; before < 70; ++before) {
    const std::u16string head(before, u'a'), tail(70 - before, u'b');
    const std::string text = std::string(before, 'a') + "\xEA\xB0\x80" + std::string(70 - before, 'b') + "\n" +
                             std::string(before % 40, 'c') + "\n\xEA\xB0\x80\n";
    TOVStringList l;
    l.SetUtf8TextStr(text.data(), int64_t(text.size()));
    ASSERT_EQ(LinesOf(l), (Lines{head + u"\uAC00" + tail, std::u16string(before % 40, u'c'), u"\uAC00"})) << before;
    EXPECT_EQ(Widths(l), "wbw") << before;
    // The same lines in UTF-16 of either order, with a unit just below 0x100 in the byte line.
    const std::u16string units =
        head + u"\uAC00" + tail + u"\n" + std::u16string(before % 40, u'\u00FF') + u"\n\uAC00\n";
    for (bool big : {false, true}) {
      const std::string bytes = Utf16Bytes(u"\uFEFF" + units, big);
      TOVStringList w;
      w.SetUnicodeTextStr(reinterpret_cast<const char16_t*>(bytes.data()), int64_t(bytes.size()));
      EXPECT_EQ(LinesOf(w)[1], std::u16string(before % 40, u'\u00FF'));
      EXPECT_EQ(Widths(w), "wbw") << before << " " << big;
    }
  }
}
