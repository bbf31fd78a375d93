#include <gtest/gtest.h>

#include <bzlib.h>
#include <lzma.h>
#include <unistd.h>
#include <zlib.h>
#include <zstd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/StringTable.h"
#include "support/FakePlatformUI.h"
#include "support/Gzip.h"
#include "support/ListLines.h"
#include "support/TempDir.h"
#include "support/Utf16Bytes.h"
#include "viewer/document/ByteSource.h"
#include "viewer/document/FileFollower.h"
#include "viewer/document/Ovstrings.h"

using namespace orvel;

namespace {

using test::Lines;
using test::LinesOf;
using test::Utf16LE;

Lines LoadWhole(const test::TempDir& dir, const std::string& bytes, TOVTextEncoding enc) {
  TOVSynStringList l;
  l.LoadFromFile(dir.Write("whole.txt", bytes), enc);
  return LinesOf(l);
}

void AppendToFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app).write(bytes.data(), std::streamsize(bytes.size()));
}

// Loads the first bytes of a file, then follows it while the rest is
// appended in pieces of Step bytes; returns the lines the list ends with.
Lines FollowInPieces(const test::TempDir& dir, const std::string& bytes, size_t first, size_t step,
                     TOVTextEncoding enc) {
  const std::string path = dir.Write("log.txt", bytes.substr(0, first));
  TOVSynStringList l;
  l.LoadFromFile(path, enc);
  TFileFollower follower;
  EXPECT_TRUE(follower.Start(path, l));
  for (size_t at = first; at < bytes.size(); at += step) {
    AppendToFile(path, bytes.substr(at, step));
    EXPECT_EQ(follower.Check(), TFileFollower::TChange::Grew);
    l.BeginUpdate();
    follower.ReadAppended(l);
    l.EndUpdate();
  }
  EXPECT_EQ(follower.Check(), TFileFollower::TChange::None);
  return LinesOf(l);
}

class Follow : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SetAnsiCodePage(949)); }
  test::ScopedFakeUI ui;
  test::TempDir dir;
};

}  // namespace

// Every split point of each text, with the rest appended whole and a byte
// at a time: the followed list always equals a load of the whole file.
TEST_F(Follow, AppendedPiecesGiveTheLinesOfTheWholeFile) {
  struct Case {
    const char* name;
    std::string bytes;
    TOVTextEncoding encoding;
  };
  const std::vector<Case> cases = {
      {"UTF-8 Hangul and a four-byte form", "\xED\x95\x9C\xEA\xB8\x80 log\n\xF0\x9F\x98\x80 x\nend", teUtf8},
      {"CP949 Hangul", "\xC7\xD1\xB1\xDB\r\nA\xB0\xA1\r\n\xC7\xD1", teAscii},
      {"CR LF, CR and LF CR", "a\r\nb\rc\n\rd\r\n", teAscii},
      {"a text ending in CR", "one\r", teAscii},
      {"zero bytes", std::string("a\0b\n\0\r\n", 7), teAscii},
      {"UTF-8 with a mark",
       "\xEF\xBB\xBF"
       "first\r\n\xEA\xB0\x80",
       teUtf8},
      {"UTF-16LE with a mark", "\xFF\xFE" + Utf16LE(u"가나\r\nb\rc\n"), teUnicode},
  };
  for (const Case& c : cases) {
    const Lines whole = LoadWhole(dir, c.bytes, c.encoding);
    for (size_t first = 0; first < c.bytes.size(); ++first) {
      EXPECT_EQ(FollowInPieces(dir, c.bytes, first, c.bytes.size(), c.encoding), whole)
          << c.name << ", first " << first << " bytes loaded";
      EXPECT_EQ(FollowInPieces(dir, c.bytes, first, 1, c.encoding), whole)
          << c.name << ", first " << first << " bytes loaded, then a byte at a time";
    }
  }
}

// A log that was plain ASCII when it was opened is decided by the first
// line that is not, as a load of the whole file decides.
TEST_F(Follow, APlainAsciiStartLeavesTheEncodingToTheFirstOtherLine) {
  const std::string ascii = "GET / 200\nGET /a 404\n";
  struct Case {
    const char* name;
    std::string rest;
    TOVTextEncoding encoding;
  };
  const std::vector<Case> cases = {
      {"UTF-8", "\xEC\x82\xAC\xEC\x9A\xA9\xEC\x9E\x90 login\nok\n", teUtf8},
      {"CP949", "\xBB\xE7\xBF\xEB\xC0\xDA login\nok\n", teAscii},
  };
  for (const Case& c : cases) {
    TOVSynStringList whole;
    whole.LoadFromFile(dir.Write("whole.txt", ascii + c.rest), teAuto);
    ASSERT_EQ(whole.GetEncoding(), c.encoding) << c.name;
    for (size_t step : {size_t(1), c.rest.size()}) {
      const std::string path = dir.Write("log.txt", ascii);
      TOVSynStringList l;
      l.LoadFromFile(path, teAuto);
      TFileFollower follower;
      ASSERT_TRUE(follower.Start(path, l));
      for (size_t at = 0; at < c.rest.size(); at += step) {
        AppendToFile(path, c.rest.substr(at, step));
        follower.ReadAppended(l);
      }
      EXPECT_EQ(LinesOf(l), LinesOf(whole)) << c.name << ", pieces of " << step;
      EXPECT_EQ(l.GetEncoding(), c.encoding) << c.name;
    }
  }
}

TEST_F(Follow, ACutSequenceIsNotShownUntilItIsWhole) {
  const std::string path = dir.Write("log.txt", "ok\n");
  TOVSynStringList l;
  l.LoadFromFile(path, teUtf8);
  TFileFollower follower;
  ASSERT_TRUE(follower.Start(path, l));
  AppendToFile(path, "ab\xED\x95");  // the first two bytes of 한
  follower.ReadAppended(l);
  EXPECT_EQ(LinesOf(l), (Lines{u"ok", u"ab"}));
  AppendToFile(path, "\x9C");
  EXPECT_EQ(follower.ReadAppended(l), 1);  // the last line was replaced
  EXPECT_EQ(LinesOf(l), (Lines{u"ok", u"ab한"}));
}

TEST_F(Follow, TruncationAndReplacementAreTold) {
  const std::string path = dir.Write("app.log", "line 1\nline 2\n");
  TOVSynStringList l;
  l.LoadFromFile(path, teAuto);
  TFileFollower follower;
  ASSERT_TRUE(follower.Start(path, l));
  EXPECT_EQ(follower.Check(), TFileFollower::TChange::None);

  // Rotation: the log is renamed away (nothing at the path for a moment),
  // then a new one is created.
  std::filesystem::rename(path, dir.File("app.log.1"));
  EXPECT_EQ(follower.Check(), TFileFollower::TChange::None);
  AppendToFile(dir.File("app.log.1"), "after rotation\n");
  dir.Write("app.log", "new\n");
  EXPECT_EQ(follower.Check(), TFileFollower::TChange::Replaced);

  l.LoadFromFile(path, teAuto);
  ASSERT_TRUE(follower.Start(path, l));
  std::filesystem::resize_file(path, 1);
  EXPECT_EQ(follower.Check(), TFileFollower::TChange::Shrunk);
}

TEST_F(Follow, ACompressedFileIsNotFollowed) {
  const std::string path = dir.Write("a.gz", std::string("\x1F\x8B\x08\x00", 4));
  TOVSynStringList l;
  TFileFollower follower;
  EXPECT_FALSE(follower.Start(path, l));
}

// ---- Compressed files. ----------------------------------------------------

namespace {

using test::Gzip;

std::string Xz(const std::string& in) {
  std::string out(lzma_stream_buffer_bound(in.size()), '\0');
  size_t pos = 0;
  lzma_easy_buffer_encode(6, LZMA_CHECK_CRC64, nullptr, reinterpret_cast<const uint8_t*>(in.data()), in.size(),
                          reinterpret_cast<uint8_t*>(out.data()), &pos, out.size());
  out.resize(pos);
  return out;
}

std::string Bzip2(const std::string& in) {
  unsigned len = unsigned(in.size() + in.size() / 100 + 700);
  std::string out(len, '\0');
  BZ2_bzBuffToBuffCompress(out.data(), &len, const_cast<char*>(in.data()), unsigned(in.size()), 9, 0, 0);
  out.resize(len);
  return out;
}

std::string Zstd(const std::string& in) {
  std::string out(ZSTD_compressBound(in.size()), '\0');
  out.resize(ZSTD_compress(out.data(), out.size(), in.data(), in.size(), 3));
  return out;
}

// A text of many lines (longer than one read piece) in UTF-8 with Hangul.
std::string SampleText() {
  std::string s;
  for (int i = 0; i < 40000; ++i) s += "\xED\x95\x9C\xEA\xB8\x80 line " + std::to_string(i) + "\r\n";
  return s;
}

}  // namespace

TEST_F(Follow, EachCompressionLoadsTheLinesOfThePlainFile) {
  const std::string text = SampleText();
  TOVSynStringList plain;
  plain.LoadFromFile(dir.Write("plain.txt", text), teAuto);
  struct Case {
    const char* name;
    std::string bytes;
    TCompression format;
  };
  const std::vector<Case> cases = {
      {"gzip", Gzip(text), TCompression::Gzip},
      {"two gzip members", Gzip(text.substr(0, 1000)) + Gzip(text.substr(1000)), TCompression::Gzip},
      {"xz", Xz(text), TCompression::Xz},
      {"bzip2", Bzip2(text), TCompression::Bzip2},
      {"zstd", Zstd(text), TCompression::Zstd},
      {"two zstd frames", Zstd(text.substr(0, 777)) + Zstd(text.substr(777)), TCompression::Zstd},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompressionOf(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.format) << c.name;
    TOVSynStringList l;
    // No compression extension: the content decides.
    l.LoadFromFile(dir.Write("rotated.1", c.bytes), teAuto);
    EXPECT_EQ(LinesOf(l), LinesOf(plain)) << c.name;
    EXPECT_EQ(l.GetEncoding(), teUtf8) << c.name;
    EXPECT_EQ(ReadShownHead(dir.File("rotated.1"), 6), text.substr(0, 6)) << c.name;
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Follow, ATruncatedArchiveShowsWhatDecompressedAndSaysSo) {
  const std::string text = SampleText();
  const std::string gz = Gzip(text);
  TOVSynStringList l;
  l.LoadFromFile(dir.Write("cut.log.gz", gz.substr(0, gz.size() / 2)), teAuto);
  ASSERT_GT(l.GetCount(), 1000);
  EXPECT_LT(l.GetCount(), 40000);
  EXPECT_EQ(l.GetView(0), u"한글 line 0");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, LoadStr(1510));
}

TEST_F(Follow, TextThatBeginsLikeAMagicIsText) {
  TOVSynStringList l;
  l.LoadFromFile(dir.Write("notes.txt", "BZh9 is how bzip2 begins\n"), teAuto);
  EXPECT_EQ(LinesOf(l), (Lines{u"BZh9 is how bzip2 begins"}));
}

TEST_F(Follow, TheLargeFileQuestionIsAskedOfTheDecompressedSize) {
  // 101 MiB of text that compresses to little.
  std::string text;
  for (int i = 0; text.size() <= size_t(kLargeFileSize); ++i)
    text += "all work and no play " + std::to_string(i % 10) + "\n";
  ui.answer = false;
  TOVSynStringList l;
  l.Add(u"old");
  l.LoadFromFile(dir.Write("big.log.gz", Gzip(text)), teAuto);
  EXPECT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(LinesOf(l), (Lines{u"old"}));  // declined: nothing changed
}

// A gzip of 1 GiB of zeros (about 1 MiB) in a process whose address space
// is limited to 512 MiB stops with the out-of-memory error long before it is
// unpacked, and leaves the list as it was.
TEST_F(Follow, ADecompressionBombStopsWithTheMemoryRule) {
  std::string gz;
  {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> zeros(1 << 20), out(1 << 20);
    for (int i = 0; i < 1024; ++i) {
      z.next_in = zeros.data();
      z.avail_in = uInt(zeros.size());
      do {
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        deflate(&z, i == 1023 ? Z_FINISH : Z_NO_FLUSH);
        gz.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
      } while (z.avail_out == 0);
    }
    deflateEnd(&z);
  }
  ASSERT_LT(gz.size(), size_t(4) << 20);
  const std::string path = dir.Write("bomb.gz", gz);
  // 1 GiB of zeros against a budget of 512 MiB: the load stops as the text
  // grows past what would fit, and the list keeps what it had.
  struct Budget {
    Budget() { SetLoadMemoryLimit(uint64_t(512) << 20); }
    ~Budget() { SetLoadMemoryLimit(0); }
  } budget;
  TOVSynStringList l;
  l.Add(u"old");
  EXPECT_THROW(l.LoadFromFile(path, teAuto), EOutOfMemory);
  ASSERT_EQ(l.GetCount(), 1);
  EXPECT_EQ(l.GetView(0), u"old");
}

TEST(CompressionExt, TheNameWithoutTheCompressionExtension) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/var/log/main.cpp.gz", "/var/log/main.cpp"},
      {"syslog.2.GZ", "syslog.2"},
      {"a.tar.xz", "a.tar"},
      {"x.bz2", "x"},
      {"x.zst", "x"},
      {"x.zstd", "x"},
      {"plain.txt", "plain.txt"},
      {"/tmp/.gz", "/tmp/.gz"},
      {"gz", "gz"},
  };
  for (const auto& [name, stem] : cases) EXPECT_EQ(WithoutCompressionExt(name), stem) << name;
}
