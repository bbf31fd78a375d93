#include "viewer/hexview/HexPager.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CodePage.h"
#include "support/HangGuard.h"
#include "support/TempDir.h"

namespace orvel {
namespace {

// A file of rows rows whose row r holds the bytes r * 16 + j (low byte) at
// j = 0..15, with the row number in its first four bytes, so every row is
// told apart.
std::string RowFile(int64_t rows) {
  std::string bytes;
  for (int64_t r = 0; r < rows; ++r) {
    for (int j = 0; j < kHexRowBytes; ++j) bytes += char(j < 4 ? (r >> (8 * j)) & 0xFF : r * 16 + j);
  }
  return bytes;
}

// The page buffer holds exactly the file's rows top ... top + page - 1.
void ExpectPageMatchesFile(const THexPager& pager, const std::string& file) {
  for (int32_t i = 0; i < pager.GetPageRows(); ++i) {
    const int64_t at = (pager.GetTopIndex() + i) * kHexRowBytes;
    const int32_t n = pager.RowLength(i);
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(pager.RowBytes(i)), size_t(n)),
              file.substr(size_t(std::min<int64_t>(at, int64_t(file.size()))), size_t(n)))
        << "page row " << i << " at top " << pager.GetTopIndex();
  }
}

// Opens path in pager with a page of rows rows, read at row 0.
void OpenPaged(THexPager& pager, const std::string& path, int32_t rows) {
  ASSERT_TRUE(pager.Open(path));
  pager.SetPageRows(rows);
  pager.SetPageBufferSize(rows);
  ASSERT_TRUE(pager.ReloadPage());
}

TEST(HexFormat, RowsDigitsAndTexts) {
  struct {
    uint64_t size;
    int64_t rows;
    int32_t digits;
  } cases[] = {
      {0, 0, 8},
      {1, 1, 8},
      {16, 1, 8},
      {17, 2, 8},
      {0xFFFFFFFFull, 0x10000000, 8},
      {0x100000000ull, 0x10000000, 9},  // 4 GiB: the column widens
      {0x1000000001ull, 0x100000001, 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HexRowCount(c.size), c.rows) << c.size;
    EXPECT_EQ(HexOffsetDigits(c.size), c.digits) << c.size;
  }
  EXPECT_EQ(HexOffsetText(0x10, 8), u"00000010h:");
  EXPECT_EQ(HexOffsetText(0xABCDEF012ull, 9), u"ABCDEF012h:");
  EXPECT_EQ(HexByteText(0x0A), u"0A");
  EXPECT_EQ(HexByteText(0xFF), u"FF");
}

TEST(HexFormat, CharacterColumnGoesThroughTheAnsiCodePage) {
  ASSERT_TRUE(SetAnsiCodePage(949));
  struct {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {std::string("\x00\x20\x41\x7E", 4), u"..A~"},
      {"\x1F\x21", u".!"},
      {"\xB0\xA1\xC7\xD1", u"가한"},             // pairs of high bytes make one character
      {"A\xB0", u"A\uFFFD"},                     // a lead byte cut off by the row's end
      {std::string("\xB0\x20", 2), u"\uFFFD."},  // the space became '.' before decoding
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HexCharText(reinterpret_cast<const uint8_t*>(c.bytes.data()), int32_t(c.bytes.size())), c.text);
  }
}

TEST(HexFormat, ScrollBarPositionsCoverEveryTop) {
  // One to one up to 32-bit positions.
  EXPECT_EQ(HexBarMaximum(0), 0);
  EXPECT_EQ(HexBarMaximum(1000), 1000);
  EXPECT_EQ(HexBarPosition(999, 1000), 999);
  EXPECT_EQ(HexRowOfBarPosition(999, 1000), 999);
  // Beyond (a file past 32 GiB), the bar is scaled and still reaches both
  // ends and moves monotonically.
  const int64_t maxTop = int64_t(1) << 36;
  const int32_t barMax = HexBarMaximum(maxTop);
  EXPECT_EQ(HexBarPosition(0, maxTop), 0);
  EXPECT_EQ(HexBarPosition(maxTop, maxTop), barMax);
  EXPECT_EQ(HexRowOfBarPosition(barMax, maxTop), maxTop);
  EXPECT_EQ(HexRowOfBarPosition(0, maxTop), 0);
  EXPECT_LE(HexRowOfBarPosition(barMax / 2, maxTop), HexRowOfBarPosition(barMax / 2 + 1, maxTop));
  EXPECT_EQ(HexBarPosition(HexRowOfBarPosition(12345, maxTop), maxTop), 12345);
}

TEST(HexPager, SmallFilesAndTheClamp) {
  test::TempDir dir;
  THexPager pager;
  EXPECT_EQ(pager.GetTopIndex(), -1);
  EXPECT_FALSE(pager.Open(dir.File("missing.bin")));
  EXPECT_EQ(pager.GetTopIndex(), -1);

  // 17 bytes: two rows, the second with one byte.
  const std::string bytes = RowFile(2).substr(0, 17);
  OpenPaged(pager, dir.Write("17.bin", bytes), 10);
  EXPECT_EQ(pager.GetRowCount(), 2);
  EXPECT_EQ(pager.GetFileSize(), 17u);
  EXPECT_EQ(pager.RowLength(0), 16);
  EXPECT_EQ(pager.RowLength(1), 1);
  EXPECT_EQ(pager.RowLength(2), 0);
  ExpectPageMatchesFile(pager, bytes);
  // The file fits the page: every top row is 0.
  for (int64_t row : {-5, 1, 2, 100}) EXPECT_EQ(pager.ClampTopIndex(row), 0) << row;

  // A missing name leaves the open file as it was.
  EXPECT_FALSE(pager.Open(dir.File("missing.bin")));
  EXPECT_EQ(pager.GetFileName(), dir.File("17.bin"));

  // An empty file: no rows, nothing read.
  ASSERT_TRUE(pager.Open(dir.Write("empty.bin", "")));
  EXPECT_EQ(pager.GetRowCount(), 0);
  const int64_t reads = pager.GetReadCalls();
  EXPECT_FALSE(pager.ReloadPage());
  EXPECT_EQ(pager.GetReadCalls(), reads);

  pager.Close();
  EXPECT_EQ(pager.GetTopIndex(), -1);
  EXPECT_EQ(pager.GetFileName(), "");
  EXPECT_FALSE(pager.HasPageBuffer());
  EXPECT_EQ(pager.ScrollTo(5).Kind, THexPager::TScrollKind::None);
  EXPECT_EQ(pager.GetTopIndex(), -1);
}

TEST(HexPager, ScrollsReadOnlyTheNewRows) {
  test::TempDir dir;
  const std::string file = RowFile(100);
  THexPager pager;
  OpenPaged(pager, dir.Write("rows.bin", file), 10);
  EXPECT_EQ(pager.GetMaxTopIndex(), 90);

  struct {
    int64_t to;
    int64_t top;
    THexPager::TScrollKind kind;
    int64_t rowsRead;
  } steps[] = {
      {1, 1, THexPager::TScrollKind::Partial, 1},   {4, 4, THexPager::TScrollKind::Partial, 3},
      {2, 2, THexPager::TScrollKind::Partial, 2},   {11, 11, THexPager::TScrollKind::Partial, 9},
      {21, 21, THexPager::TScrollKind::Whole, 10},   // a whole page: reread
      {500, 90, THexPager::TScrollKind::Whole, 10},  // clamped to the last full page
      {89, 89, THexPager::TScrollKind::Partial, 1}, {-3, 0, THexPager::TScrollKind::Whole, 10},
      {0, 0, THexPager::TScrollKind::None, 0},
  };
  for (const auto& s : steps) {
    const int64_t calls = pager.GetReadCalls(), rows = pager.GetRowsRead();
    const THexPager::TScroll result = pager.ScrollTo(s.to);
    EXPECT_EQ(pager.GetTopIndex(), s.top) << s.to;
    EXPECT_EQ(result.Kind, s.kind) << s.to;
    EXPECT_EQ(pager.GetRowsRead() - rows, s.rowsRead) << s.to;
    EXPECT_EQ(pager.GetReadCalls() - calls, s.rowsRead ? 1 : 0) << s.to;
    ExpectPageMatchesFile(pager, file);
  }
}

// Another program grows, cuts or removes the file while it is shown: each
// read shows the file as it is then.
TEST(HexPager, EveryReadShowsTheFileAsItIsNow) {
  test::TempDir dir;
  const std::string path = dir.Write("live.bin", RowFile(50));
  THexPager pager;
  OpenPaged(pager, path, 10);
  pager.ScrollTo(30);
  EXPECT_FALSE(pager.TakeResized());

  struct Step {
    const char* label;
    std::string file;  // what the file holds now; empty: removed
    int64_t top;       // the top row the read leaves
  } steps[] = {
      {"cut inside the page", RowFile(35) + "12345", 26},
      {"cut to less than a page", RowFile(4), 0},
      {"grown", RowFile(80), 0},
      {"removed", "", 0},
  };
  for (const Step& step : steps) {
    if (step.file.empty()) std::filesystem::remove(path);
    else dir.Write("live.bin", step.file);
    EXPECT_TRUE(pager.ReloadPage()) << step.label;
    EXPECT_TRUE(pager.TakeResized()) << step.label;
    EXPECT_EQ(pager.GetFileSize(), step.file.size()) << step.label;
    EXPECT_EQ(pager.GetRowCount(), HexRowCount(step.file.size())) << step.label;
    EXPECT_EQ(pager.GetTopIndex(), step.top) << step.label;
    ExpectPageMatchesFile(pager, step.file);
    for (int32_t i = 0; i < pager.GetPageRows(); ++i) {
      const std::string row(reinterpret_cast<const char*>(pager.RowBytes(i)), kHexRowBytes);
      EXPECT_EQ(row.substr(size_t(pager.RowLength(i))), std::string(size_t(kHexRowBytes - pager.RowLength(i)), '\0'))
          << step.label << ": old bytes past the end in page row " << i;
    }
  }
  // A scroll that finds a new size rereads the whole page.
  dir.Write("live.bin", RowFile(50));
  pager.ReloadPage();
  pager.TakeResized();
  dir.Write("live.bin", RowFile(20));
  pager.ScrollTo(5);
  EXPECT_TRUE(pager.TakeResized());
  EXPECT_EQ(pager.GetRowCount(), 20);
  ExpectPageMatchesFile(pager, RowFile(20));
}

TEST(HexPager, AFifoIsNeverWaitedFor) {
  test::TempDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  test::HangGuard guard;
  THexPager pager;
  ASSERT_TRUE(pager.Open(fifo));
  pager.SetPageRows(4);
  pager.SetPageBufferSize(4);
  EXPECT_FALSE(pager.ReloadPage());
  EXPECT_EQ(pager.GetRowCount(), 0);
}

TEST(HexPager, FilesOfFourGigabytesAndMoreKeepTheirSize) {
  test::TempDir dir;
  const std::string path = dir.File("big.bin");
  const uint64_t size = (uint64_t(5) << 30) + 7;  // 5 GiB and 7 bytes, sparse
  {
    int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(size)), 0);
    ASSERT_EQ(::pwrite(fd, "TAILEND", 7, off_t(size - 7)), 7);
    ::close(fd);
  }
  THexPager pager;
  ASSERT_TRUE(pager.Open(path));
  EXPECT_EQ(pager.GetFileSize(), size);
  EXPECT_EQ(pager.GetRowCount(), int64_t(size / 16) + 1);
  EXPECT_EQ(pager.GetOffsetDigits(), 9);
  pager.SetPageRows(4);
  pager.SetPageBufferSize(4);
  pager.ScrollTo(INT64_MAX);
  EXPECT_EQ(pager.GetTopIndex(), pager.GetRowCount() - 4);
  EXPECT_EQ(pager.RowLength(3), 7);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(pager.RowBytes(3)), 7), "TAILEND");
  EXPECT_EQ(HexOffsetText(uint64_t(pager.GetTopIndex() + 3) * 16, pager.GetOffsetDigits()), u"140000000h:");
}

}  // namespace
}  // namespace orvel
