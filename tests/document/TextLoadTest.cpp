#include <gtest/gtest.h>

#include <sys/sysinfo.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/StringTable.h"
#include "platform/Utf.h"
#include "support/FakePlatformUI.h"
#include "support/FakeProgress.h"
#include "support/ListLines.h"
#include "support/TempDir.h"
#include "support/Utf16Bytes.h"
#include "viewer/document/Ovstrings.h"

using namespace orvel;

namespace {

using test::Lines;
using test::LinesOf;
using test::Utf16LE;

struct Loaded {
  Lines lines;
  TOVTextEncoding encoding;
};

Loaded LoadBytes(const std::string& bytes, TOVTextEncoding enc = teAuto) {
  test::TempDir dir;
  TOVSynStringList l;
  l.LoadFromFile(dir.Write("f.txt", bytes), enc);
  return {LinesOf(l), l.GetEncoding()};
}

std::string Utf16BE(std::u16string_view s) {
  std::string out;
  for (char16_t u : s) {
    out.push_back(char(u >> 8));
    out.push_back(char(u & 0xFF));
  }
  return out;
}

class TextLoad : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SetAnsiCodePage(949)); }
  test::ScopedFakeUI ui;
};

}  // namespace

TEST_F(TextLoad, DetectionPicksTheDecoderAsTheRulesSay) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
    TOVTextEncoding encoding;
  };
  const std::vector<Case> cases = {
      {"empty file", "", {}, teAscii},
      {"plain ASCII", "abc\ndef", {u"abc", u"def"}, teAscii},
      {"FF FE alone is not UTF-16", "\xFF\xFE", {AnsiToWide("\xFF\xFE")}, teAscii},
      {"UTF-16LE with mark", "\xFF\xFE" + Utf16LE(u"가a\r\nb"), {u"가a", u"b"}, teUnicode},
      {"UTF-16BE with mark", std::string("\xFE\xFF\xAC\x00\x00\x0A\x00z", 8), {u"가", u"z"}, teUnicode},
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "A\xEA\xB0\x80",
       {u"A가"},
       teUtf8},
      {"exactly EF BB BF: valid UTF-8, so UTF-8", "\xEF\xBB\xBF", {u"\uFEFF"}, teUtf8},
      {"UTF-8 Hangul first", "x \xED\x95\x9C\xEA\xB8\x80", {u"x 한글"}, teUtf8},
      // A two-byte form first fails LooksLikeUtf8, but the text is UTF-8 as
      // a whole with a multi-byte sequence.
      {"UTF-8 accented letter first", "caf\xC3\xA9 \xED\x95\x9C", {u"café 한"}, teUtf8},
      {"CP949 Hangul", "\xC7\xD1\xB1\xDB\r\nA", {u"한글", u"A"}, teAscii},
      // A two-byte form first and then something that is not UTF-8: ANSI.
      {"not UTF-8 as a whole", "caf\xC3\xA9\n\xC7\xD1", {AnsiToWide("caf\xC3\xA9"), u"한"}, teAscii},
      {"four-byte UTF-8", "\xEC\x95\x88 \xF0\x9F\x98\x80", {u"안 \U0001F600"}, teUtf8},
  };
  for (const Case& c : cases) {
    Loaded got = LoadBytes(c.bytes);
    EXPECT_EQ(got.lines, c.lines) << c.name;
    EXPECT_EQ(got.encoding, c.encoding) << c.name;
  }
}

TEST_F(TextLoad, Utf16WithoutAMarkIsFoundByWhereItsZeroBytesStand) {
  // Korean text: its zero bytes stand beside the spaces and line ends, and
  // U+AC00 (가) has a zero low byte of its own.
  const std::u16string korean = u"가나다 한국어 문서입니다.\r\n둘째 줄: 가격은 1,000원\r\n\U0001F600 끝\n";
  const Lines koreanLines = {u"가나다 한국어 문서입니다.", u"둘째 줄: 가격은 1,000원", u"\U0001F600 끝"};
  // An ASCII text with one stray zero byte after a line feed: 1 zero in
  // 200 bytes is too few for UTF-16.
  const std::string stray = std::string(10, 'a') + "\n" + '\0' + std::string(200, 'b');
  // Lines are given for UTF-16; a text that is not read as UTF-16 gives
  // the lines of the ANSI decoder.
  struct Case {
    const char* name;
    std::string bytes;
    TOVTextEncoding encoding;
    bool bigEndian;
    Lines lines;
  };
  const std::vector<Case> cases = {
      {"UTF-16LE Korean", Utf16LE(korean), teUnicode, false, koreanLines},
      {"UTF-16BE Korean", Utf16BE(korean), teUnicode, true, koreanLines},
      {"UTF-16LE ASCII",
       Utf16LE(u"int main() {\n  return 0;\n}\n"),
       teUnicode,
       false,
       {u"int main() {", u"  return 0;", u"}"}},
      {"a stray zero byte", stray, teAscii, false, {}},
      {"no line feed unit", Utf16LE(u"가나다 한국어 문서입니다."), teAscii, false, {}},
      {"a lone surrogate", Utf16LE(u"a b\n") + std::string("\x00\xD8z\x00", 4), teAscii, false, {}},
      {"zero units: binary", std::string("ab\n\0\0\0\0\0 c", 10), teAscii, false, {}},
  };
  for (const Case& c : cases) {
    Loaded got = LoadBytes(c.bytes);
    EXPECT_EQ(got.encoding, c.encoding) << c.name;
    EXPECT_EQ(got.lines, c.encoding == teUnicode ? c.lines : LoadBytes(c.bytes, teAscii).lines) << c.name;
    test::TempDir dir;
    TOVStringList l;
    l.LoadFromFile(dir.Write("f.txt", c.bytes));
    EXPECT_EQ(l.GetBigEndian(), c.bigEndian) << c.name;
  }
  // Past the first 64 KiB nothing is looked at: a text whose line feed
  // comes later is not taken for UTF-16.
  std::u16string late;
  while (late.size() < 40000) late += u"가나다 한국어 ";
  late += u"끝\n";
  EXPECT_EQ(LoadBytes(Utf16LE(late)).encoding, teAscii);
  late[100] = u'\n';
  EXPECT_EQ(LoadBytes(Utf16LE(late)).encoding, teUnicode);
}

TEST_F(TextLoad, LineBreaksEndLinesAndZeroBytesAreShownAsMarks) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const std::vector<Case> cases = {
      {"a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}},
      {"a\n\rb", {u"a", u"", u"b"}},  // LF CR ends two lines
      {"a\n", {u"a"}},                // no empty last line
      {"a\n\n", {u"a", u""}},
      {"\n", {u""}},
      // A zero byte ends neither its line nor the text: it shows as U+2400.
      {std::string("ab\ncd\0ef\ngh", 11), {u"ab", u"cd\u2400ef", u"gh"}},
      {std::string("\0abc", 4), {u"\u2400abc"}},
      {std::string("ab\0\0\r\n\0", 7), {u"ab\u2400\u2400", u"\u2400"}},
  };
  for (TOVTextEncoding enc : {teAscii, teUtf8, teAuto}) {
    for (const Case& c : cases) EXPECT_EQ(LoadBytes(c.bytes, enc).lines, c.lines) << int(enc);
  }
  for (const Case& c : cases) EXPECT_EQ(LoadBytes(Utf16LE(FromUtf8(c.bytes)), teUnicode).lines, c.lines);
}

TEST_F(TextLoad, ALogWithZeroBytesInTheMiddleShowsEveryLine) {
  // 2,000 lines with 4 KiB of zero bytes in the middle: every line is
  // there, the zeros as marks.
  std::string log;
  for (int i = 1; i <= 2000; ++i) {
    log += "2026-12-24 10:00:00 line " + std::to_string(i) +
           " of the service log: all is well, the queue is empty and the disks have room to spare\n";
    if (i == 1000) log.append(4096, '\0');
  }
  const std::u16string zeros(4096, u'\u2400');
  auto check = [&](const Loaded& got, const char* name) {
    ASSERT_EQ(got.lines.size(), 2000u) << name;
    EXPECT_EQ(got.lines[1000], zeros +
                                   u"2026-12-24 10:00:00 line 1001 of the service log: all is well, the queue is "
                                   u"empty and the disks have room to spare")
        << name;
    EXPECT_EQ(got.lines[1999],
              u"2026-12-24 10:00:00 line 2000 of the service log: all is well, the queue is empty and the disks have "
              u"room to spare")
        << name;
  };
  for (TOVTextEncoding enc : {teAuto, teAscii, teUtf8}) check(LoadBytes(log, enc), "bytes");
  check(LoadBytes(Utf16LE(FromUtf8(log)), teUnicode), "UTF-16");
}

TEST_F(TextLoad, MalformedUtf8BecomesReplacementsAndTheLineIsKept) {
  struct Case {
    std::string bytes;
    std::u16string line;
  };
  const std::vector<Case> cases = {
      {"a\x80z", u"a\uFFFDz"},                            // a stray continuation byte
      {"a\xE0\x80z", u"a\uFFFD\uFFFDz"},                  // bad second byte: each part alone
      {"a\xED\xA0\x80z", u"a\uFFFD\uFFFD\uFFFDz"},        // a surrogate written as UTF-8
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong
      {"ok\xE4\xB8", u"ok\uFFFD"},                        // cut off at the line's end
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
  };
  for (const Case& c : cases) {
    Loaded got = LoadBytes(c.bytes + "\nnext", teUtf8);
    EXPECT_EQ(got.lines, (Lines{c.line, u"next"})) << c.bytes;
  }
}

TEST_F(TextLoad, ExplicitEncodingsAndMarks) {
  const std::string withMark =
      "\xEF\xBB\xBF"
      "ab";
  EXPECT_EQ(LoadBytes(withMark, teUtf8).lines, (Lines{u"ab"}));
  // As ANSI the three bytes stay on the first line.
  Loaded ansi = LoadBytes(withMark, teAscii);
  EXPECT_EQ(ansi.encoding, teAscii);
  EXPECT_EQ(ansi.lines, (Lines{AnsiToWide(withMark)}));
  // Any other number means ANSI.
  EXPECT_EQ(LoadBytes("\xC7\xD1", TOVTextEncoding(9)).lines, (Lines{u"한"}));
  // UTF-16 without a mark; an odd last byte is the low byte of a last unit.
  EXPECT_EQ(LoadBytes(Utf16LE(u"ab\nc") + "d", teUnicode).lines, (Lines{u"ab", u"cd"}));
  EXPECT_EQ(LoadBytes("\xFF\xFE"
                      "A",
                      teAuto)
                .lines,
            (Lines{u"A"}));
}

TEST_F(TextLoad, FailuresKeepTheOldContent) {
  test::TempDir dir;
  TOVSynStringList l;
  l.Add(u"old");
  l.LoadFromFile(dir.File("missing.txt"));
  l.LoadFromFile(dir.Path());  // a folder
  EXPECT_EQ(LinesOf(l), (Lines{u"old"}));
  EXPECT_EQ(l.GetEncoding(), teAscii);
  EXPECT_TRUE(ui.questions.empty());
}

TEST_F(TextLoad, FilesThatReportNoSizeAreReadToTheirEnd) {
  TOVSynStringList l;
  l.LoadFromFile("/proc/self/status");  // size 0, yet many lines
  ASSERT_GT(l.GetCount(), 3);
  EXPECT_TRUE(std::u16string(l.GetView(0)).starts_with(u"Name:"));
  // A file that really is empty still loads as empty.
  test::TempDir dir;
  l.LoadFromFile(dir.Write("empty.txt", ""));
  EXPECT_EQ(l.GetCount(), 0);
}

TEST_F(TextLoad, LargeFilesAskFirstAndNoKeepsTheOldContent) {
  test::TempDir dir;
  std::string path = dir.File("big.log");
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs("first line\nsecond", f);
    // Sparse: the size passes 100 MiB without writing it.
    ASSERT_EQ(::ftruncate(fileno(f), kLargeFileSize + 1), 0);
    std::fclose(f);
  }
  TOVSynStringList l;
  l.Add(u"old");
  ui.answer = false;
  l.LoadFromFile(path);
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(ui.questions[0].text, LoadStr(1502));
  EXPECT_EQ(ui.questions[0].caption, LoadStr(1504));
  EXPECT_EQ(ui.questions[0].icon, MsgIcon::Information);
  EXPECT_EQ(LinesOf(l), (Lines{u"old"}));
  EXPECT_EQ(ui.busyDepth, 0);
  EXPECT_EQ(ui.busyCalls, 1);

  ui.answer = true;
  l.LoadFromFile(path);
  // The zeros after "second" are part of its line.
  ASSERT_EQ(l.GetCount(), 2);
  EXPECT_EQ(l.GetView(0), u"first line");
  EXPECT_EQ(l.GetView(1).substr(0, 7), u"second\u2400");
  EXPECT_EQ(l.GetView(1).size(), size_t(kLargeFileSize + 1 - 11));

  // Exactly 100 MiB is not asked about.
  ASSERT_EQ(::truncate(path.c_str(), kLargeFileSize), 0);
  l.LoadFromFile(path);
  EXPECT_EQ(ui.questions.size(), 2u);
}

TEST_F(TextLoad, ALoadIsOneNotificationThatSaysTextLoaded) {
  test::TempDir dir;
  std::string path = dir.Write("a.txt", "x\ny\n");
  TOVSynStringList l;
  std::vector<bool> loaded;
  l.OnChange = [&](TOVStringList* s) { loaded.push_back(s->GetTextLoaded()); };
  l.BeginUpdate();  // as the main window does
  l.LoadFromFile(path);
  EXPECT_TRUE(loaded.empty());
  l.EndUpdate();
  l.Add(u"z");
  EXPECT_EQ(loaded, (std::vector<bool>{true, false}));
  // Every loaded character starts with style 0.
  for (int32_t r = 0; r < 2; ++r) EXPECT_EQ(l.GetStyleID(r, 0), 0);
}

TEST_F(TextLoad, LinesLongerThanAReadPieceAndBreaksAcrossPieces) {
  // Lines that straddle the loader's pieces, a CR LF split between two
  // pieces, and a first non-ASCII character far into the file.
  std::string text;
  Lines want;
  for (int i = 0; i < 3000; ++i) {
    std::string line(size_t(i * 37 % 1500), char('a' + i % 26));
    text += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    want.emplace_back(line.begin(), line.end());
  }
  std::string huge(3 << 20, 'h');
  text += huge + "\n";
  want.emplace_back(huge.begin(), huge.end());
  text += "\xED\x95\x9C\n";
  want.push_back(u"한");
  for (TOVTextEncoding enc : {teAuto, teUtf8}) {
    Loaded got = LoadBytes(text, enc);
    EXPECT_EQ(got.encoding, teUtf8);
    ASSERT_EQ(got.lines.size(), want.size());
    EXPECT_TRUE(got.lines == want);
  }
  std::u16string wide = FromUtf8(text);
  Loaded got = LoadBytes("\xFF\xFE" + Utf16LE(wide), teAuto);
  EXPECT_TRUE(got.lines == want);
}

TEST_F(TextLoad, LateInvalidByteMakesAWholeFileAnsi) {
  // Valid UTF-8 for megabytes, with an accented letter first, then one byte
  // that is not UTF-8: the whole text is ANSI.
  std::string text = "caf\xC3\xA9\n";
  for (int i = 0; i < 60000; ++i) text += "line of text " + std::to_string(i) + "\n";
  text += "\xC7\xD1\n";
  Loaded got = LoadBytes(text);
  EXPECT_EQ(got.encoding, teAscii);
  EXPECT_EQ(got.lines.back(), u"한");
  EXPECT_EQ(got.lines.size(), 60002u);
  // Without that byte it is UTF-8.
  text.resize(text.size() - 3);
  got = LoadBytes(text);
  EXPECT_EQ(got.encoding, teUtf8);
  EXPECT_EQ(got.lines[0], u"café");
}

TEST_F(TextLoad, LooksLikeUtf8DecidesFromTheFirstNonAsciiCharacter) {
  struct Case {
    const char* text;
    bool want;
  };
  const std::vector<Case> cases = {
      {"plain", false},
      {"x\xED\x95\x9C", true},          // 한 in UTF-8
      {"x\xED\x95", false},             // fewer than two bytes follow
      {"\xC3\xA9\xED\x95\x9C", false},  // a two-byte form first
      {"\xC7\xD1\xB1\xDB", false},      // CP949 한글
      {"\xE0\xB8\x81", false},          // Thai: not in code page 949
      {"\xE2\x80\xA6", true},           // … is a two-byte character of 949
  };
  for (const Case& c : cases) EXPECT_EQ(TOVStringList::LooksLikeUtf8(c.text), c.want) << c.text;
}

TEST_F(TextLoad, DecodersReplaceTheContentFromBuffers) {
  TOVStringList l;
  l.Add(u"old");
  l.SetUtf8TextStr("\xEF\xBB\xBFx\ny", 6);
  EXPECT_EQ(LinesOf(l), (Lines{u"x", u"y"}));
  EXPECT_EQ(l.GetEncoding(), teUtf8);
  const char16_t units[] = {0xFEFF, u'a', u'\r', u'b', 0};
  l.SetUnicodeTextStr(units, 8);
  EXPECT_EQ(LinesOf(l), (Lines{u"a", u"b"}));
  EXPECT_EQ(l.GetEncoding(), teUnicode);
  // The size bounds the text.
  l.SetTextStr("abc\ndef", 5);
  EXPECT_EQ(LinesOf(l), (Lines{u"abc", u"d"}));
  EXPECT_EQ(l.GetEncoding(), teAscii);
  l.SetTextStr(nullptr, 0);
  EXPECT_EQ(l.GetCount(), 0);
}

TEST_F(TextLoad, SaveWritesUtf16WithOneLfPerLine) {
  test::TempDir dir;
  TOVStringList l;
  l.Add(u"가b");
  l.Add(u"");
  l.SaveToFile(dir.File("out.txt"));
  std::string got;
  FILE* f = std::fopen(dir.File("out.txt").c_str(), "rb");
  ASSERT_TRUE(f);
  char buf[64];
  got.assign(buf, std::fread(buf, 1, sizeof buf, f));
  std::fclose(f);
  EXPECT_EQ(got, std::string("\x00\xAC"
                             "b\x00\n\x00\n\x00",
                             8));
  // Loading it back as UTF-16 gives the same lines.
  TOVStringList back;
  back.LoadFromFile(dir.File("out.txt"), teUnicode);
  EXPECT_EQ(LinesOf(back), LinesOf(l));
  l.SaveToFile(dir.File("no/such/folder/x.txt"));  // silent
}

namespace {

// A sparse file of Size bytes that begins with Text; false when the file
// system refuses the size.
bool MakeSparse(const std::string& path, const std::string& text, int64_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fputs(text.c_str(), f);
  bool ok = std::fflush(f) == 0 && ::ftruncate(fileno(f), off_t(size)) == 0;
  std::fclose(f);
  return ok;
}

uint64_t MemoryAndSwap() {
  struct sysinfo si;
  ::sysinfo(&si);
  return (uint64_t(si.totalram) + si.totalswap) * si.mem_unit;
}

}  // namespace

TEST_F(TextLoad, FilesOf4GiBAreNotReadAsTheirSizeLow32Bits) {
  if (MemoryAndSwap() < (uint64_t(8) << 30)) GTEST_SKIP() << "needs 8 GiB to be allowed to try";
  test::TempDir dir;
  const std::string path = dir.File("huge.txt");
  // The low 32 bits of the size are 10.
  if (!MakeSparse(path, "hello world line\nsecond\n", (int64_t(1) << 32) + 10)) GTEST_SKIP();
  TOVSynStringList l;
  l.Add(u"old");
  // A size of 10 would not ask; declining keeps the old content.
  ui.answer = false;
  l.LoadFromFile(path);
  EXPECT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(LinesOf(l), (Lines{u"old"}));
}

TEST_F(TextLoad, AFileThatCannotBeHeldFailsAsAnAllocationWithNothingLoaded) {
  test::TempDir dir;
  const std::string path = dir.File("vast.txt");
  if (!MakeSparse(path, "text\n", int64_t(MemoryAndSwap() * 2))) GTEST_SKIP();
  TOVSynStringList l;
  l.Add(u"old");
  EXPECT_THROW(l.LoadFromFile(path), EOutOfMemory);
  EXPECT_EQ(LinesOf(l), (Lines{u"old"}));
  EXPECT_EQ(ui.questions.size(), 1u);  // the large-file question only
  EXPECT_EQ(ui.busyDepth, 0);
}

// The size alone misjudges a file of short lines: each line costs some
// sixty bytes however short it is.
TEST_F(TextLoad, TheLinesAsTheyAreStoredTellWhetherTheDocumentFits) {
  struct LoadLimit {
    LoadLimit() { SetLoadMemoryLimit(64 << 20); }
    ~LoadLimit() { SetLoadMemoryLimit(0); }
  } limit;
  test::TempDir dir;
  struct {
    const char* label;
    std::string text;
    bool fits;
  } cases[] =
      {
          {"3 MiB of empty lines", std::string(3 << 20, '\n'), false},
          {"3 MiB of lines of 80 characters",
           [] {
    std::string t;
    while (t.size() < (3u << 20)) t += std::string(79, 'x') + "\n";
    return t;
           }(),
           true},
          {"70 MiB of text", std::string(70 << 20, 'x'), false},
  };
  for (const auto& c : cases) {
    TOVSynStringList l;
    l.Add(u"old");
    const std::string path = dir.Write("f.txt", c.text);
    if (c.fits) {
      l.LoadFromFile(path);
      EXPECT_GT(l.GetCount(), 1) << c.label;
    } else {
      EXPECT_THROW(l.LoadFromFile(path), EOutOfMemory) << c.label;
      EXPECT_LE(l.GetCount(), 1) << c.label << ": nothing loaded";
    }
    EXPECT_EQ(ui.busyDepth, 0) << c.label;
  }
}

TEST_F(TextLoad, LoadingInPiecesGivesWhatTheBufferDecodersGive) {
  // Random text of breaks, ASCII and bytes of multi-byte forms, larger than
  // the loader's read pieces; the file load must equal decoding the whole
  // buffer at once.
  const unsigned char alphabet[] = {'a', 'b', ' ', '\r', '\n', 0xC3, 0xA9, 0xED, 0x95, 0x9C, 0xB0, 0xA1, 0x80};
  uint32_t seed = 7;
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  test::TempDir dir;
  for (int round = 0; round < 3; ++round) {
    std::string text;
    while (text.size() < (size_t(5) << 19)) {
      uint32_t r = next();
      text.push_back(char(alphabet[r % sizeof alphabet]));
      if (r % 5000 == 0) text.append(size_t(r % 70000), 'x');  // some long lines
    }
    if (round == 2) text[text.size() - 1000] = '\0';
    const std::string path = dir.Write("r.txt", text);
    TOVStringList fromFile, fromBuffer;
    fromFile.LoadFromFile(path, teAscii);
    fromBuffer.SetTextStr(text.data(), int64_t(text.size()));
    EXPECT_TRUE(LinesOf(fromFile) == LinesOf(fromBuffer)) << round;
    fromFile.LoadFromFile(path, teUtf8);
    fromBuffer.SetUtf8TextStr(text.data(), int64_t(text.size()));
    EXPECT_TRUE(LinesOf(fromFile) == LinesOf(fromBuffer)) << round;
    fromFile.LoadFromFile(path, teUnicode);
    std::u16string units((text.size() + 1) / 2, u'\0');
    std::memcpy(units.data(), text.data(), text.size());
    fromBuffer.SetUnicodeTextStr(units.c_str(), int64_t(text.size()));
    EXPECT_TRUE(LinesOf(fromFile) == LinesOf(fromBuffer)) << round;
  }
}

namespace {

using test::FakeProgress;

// Some MiB of Korean text in CP949 with ASCII lines among it: many read
// pieces, and the encoding is decided part-way.
std::string ManyPieces() {
  std::string bytes;
  for (int i = 0; bytes.size() < (3u << 20); ++i)
    bytes +=
        i % 7 ? "line " + std::to_string(i) + "\r\n" : std::string("\xC7\xD1\xB1\xDB ") + std::to_string(i) + "\n";
  return bytes;
}

}  // namespace

TEST_F(TextLoad, ProgressIsReportedInOrderUpToTheWholeFile) {
  test::TempDir dir;
  const std::string bytes = ManyPieces();
  const std::string path = dir.Write("big.txt", bytes);
  TOVSynStringList plain, reported;
  plain.LoadFromFile(path, teAuto);
  FakeProgress progress;
  EXPECT_TRUE(reported.LoadFromFile(path, teAuto, &progress));
  EXPECT_EQ(LinesOf(reported), LinesOf(plain));
  EXPECT_EQ(reported.GetEncoding(), teAscii);
  ASSERT_GE(progress.Reports.size(), 4u);
  EXPECT_EQ(progress.Reports.front().first, 0);
  EXPECT_EQ(progress.Reports.back().first, int64_t(bytes.size()));
  for (size_t i = 0; i < progress.Reports.size(); ++i) {
    EXPECT_EQ(progress.Reports[i].second, int64_t(bytes.size()));
    if (i) {
      EXPECT_LE(progress.Reports[i - 1].first, progress.Reports[i].first) << i;
    }
  }
}

TEST_F(TextLoad, CancelLeavesTheListAsItWasBefore) {
  test::TempDir dir;
  const std::string big = dir.Write("big.txt", ManyPieces());
  const std::string small = dir.Write("small.txt", "\xEF\xBB\xBFone\ntwo\n");
  for (bool empty : {true, false}) {
    TOVSynStringList l;
    if (!empty) {
      l.LoadFromFile(small, teAuto);
      l.SetStyleID(1, 0, 5);
    }
    int notified = 0;
    bool textLoaded = false;
    l.OnChange = [&](TOVStringList* s) {
      ++notified;
      textLoaded = s->GetTextLoaded();
    };
    FakeProgress stop(3);
    EXPECT_FALSE(l.LoadFromFile(big, teAuto, &stop));
    EXPECT_EQ(stop.Reports.size(), 3u);  // no more work after the stop
    EXPECT_EQ(LinesOf(l), empty ? Lines{} : Lines({u"one", u"two"}));
    EXPECT_EQ(l.GetEncoding(), empty ? teAscii : teUtf8);
    if (!empty) {
      EXPECT_EQ(l.GetStyleID(1, 0), 5) << "the old lines' IDs come back with them";
    }
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(textLoaded) << "nothing new was loaded";
    if (!empty) {
      TOVSynStringList::TStylesAside aside;
      l.SetStylesAside(aside);
      EXPECT_TRUE(aside.Kept) << "the IDs that came back count as written";
      EXPECT_TRUE(l.RestoreStyles(aside));
    }
    // The list works on as before: a load after the cancel is whole, and
    // its new lines have no IDs to keep aside.
    EXPECT_TRUE(l.LoadFromFile(big, teAuto, nullptr));
    EXPECT_GT(l.GetCount(), 100000);
    TOVSynStringList::TStylesAside aside;
    l.SetStylesAside(aside);
    EXPECT_FALSE(aside.Kept);
  }
}

// A first non-ASCII character that may be either encoding sends the load
// over the rest of the file to see whether it is all UTF-8 before any line
// is decoded; that pass asks the progress too and stops when told.
TEST_F(TextLoad, TheUtf8CheckOfTheRestReportsAndCancelLeavesTheListAsItWas) {
  test::TempDir dir;
  std::string text = "caf\xC3\xA9\n";
  while (text.size() < (3u << 20)) text += "line of text " + std::to_string(text.size()) + "\n";
  const std::string path = dir.Write("late.txt", text);
  TOVSynStringList l;
  l.LoadFromFile(dir.Write("small.txt", "\xEF\xBB\xBFone\ntwo\n"), teAuto);
  FakeProgress stop(3);
  EXPECT_FALSE(l.LoadFromFile(path, teAuto, &stop));
  ASSERT_EQ(stop.Reports.size(), 3u);
  EXPECT_EQ(stop.Reports[2].first, 0) << "stopped in the check, before any line was decoded";
  EXPECT_EQ(LinesOf(l), Lines({u"one", u"two"}));
  EXPECT_EQ(l.GetEncoding(), teUtf8);
  FakeProgress whole;
  EXPECT_TRUE(l.LoadFromFile(path, teAuto, &whole));
  EXPECT_EQ(l.GetEncoding(), teUtf8);
  EXPECT_EQ(l.GetView(0), u"café");
  EXPECT_EQ(whole.Reports.back().first, int64_t(text.size()));
  for (size_t i = 1; i < whole.Reports.size(); ++i) EXPECT_LE(whole.Reports[i - 1].first, whole.Reports[i].first);
}
