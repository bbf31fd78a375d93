#include "viewer/app/FileOpening.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/Utf.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/SettingKeys.h"

namespace orvel {
namespace {

// Spaces and control characters, as the command line's trimming sees them.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && uint8_t(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && uint8_t(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

std::u16string Decimal(int64_t v) {
  const std::string digits = std::to_string(v);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

// ---- Command line. -------------------------------------------------------

std::string GetCommandLineFile(std::string_view CommandLine) {
  std::string_view s = Trim(CommandLine);
  if (s.empty()) return {};
  char separator = ' ';
  if (s.front() == '"') {
    s.remove_prefix(1);
    separator = '"';
  }
  const size_t at = s.find(separator);
  if (at == std::string_view::npos || at + 1 >= s.size()) return {};
  // The whole rest, however long: a cut path would name another file.
  std::string_view path = Trim(s.substr(at + 1));
  if (!path.empty() && path.front() == '"') path.remove_prefix(1);
  if (!path.empty() && path.back() == '"') path.remove_suffix(1);
  return std::string(path);
}

std::string FileFromArguments(int Argc, const char* const* Argv) {
  if (Argc < 2 || !Argv[1] || !*Argv[1]) return {};
  const std::string path = Argv[1];
  if (path.front() == '/') return path;
  std::string folder(4096, '\0');
  while (!::getcwd(folder.data(), folder.size())) {
    if (errno != ERANGE) return path;
    folder.resize(folder.size() * 2);
  }
  folder.resize(std::strlen(folder.c_str()));
  return JoinPath(folder, path);
}

// ---- Binary test. --------------------------------------------------------

bool LooksBinary(const unsigned char* Bytes, size_t N) {
  bool binary = false;
  size_t spaces = 0, lineFeeds = 0;
  // The last byte read is not looked at.
  for (size_t i = 0; i + 1 < N; ++i) {
    if (Bytes[i] == 0) {
      binary = true;
      break;
    }
    spaces += Bytes[i] == 0x20;
    lineFeeds += Bytes[i] == 0x0A;
  }
  if (0.03 * double(N) > double(spaces) && lineFeeds == 0) binary = true;
  if (!binary) return false;
  // Perhaps UTF-16 text: its units may hold zero bytes.
  const size_t m = N / 2;
  size_t spaces16 = 0, lineFeeds16 = 0;
  for (size_t i = 0; i < m; ++i) {
    const unsigned unit = Bytes[2 * i] | unsigned(Bytes[2 * i + 1]) << 8;
    if (unit == 0) break;
    spaces16 += unit == 0x0020;
    lineFeeds16 += unit == 0x000A;
  }
  return 0.03 * double(m) > double(spaces16) && lineFeeds16 == 0;
}

bool IsBinaryFile(const std::string& Path) {
  // Non-blocking, so that a FIFO cannot hang the test.
  int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  unsigned char buf[kBinaryTestBytes];
  size_t n = 0;
  while (n < sizeof buf) {
    ssize_t got = ::read(fd, buf + n, sizeof buf - n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    n += size_t(got);
  }
  ::close(fd);
  return LooksBinary(buf, n);
}

// ---- Recent list. --------------------------------------------------------

std::string RecentPath(std::string_view Line) {
  const size_t eq = Line.rfind('=');
  return eq == std::string_view::npos ? std::string() : std::string(Line.substr(0, eq));
}

TRecentFiles NewestRecent(std::vector<std::string> Lines) {
  const size_t keep = size_t(settings::kMaxRecent);
  if (Lines.size() > keep) Lines.erase(Lines.begin(), Lines.end() - keep);
  return Lines;
}

namespace {

// The entry of Path, or Recent.size().
size_t FindRecent(const TRecentFiles& Recent, std::string_view Path) {
  for (size_t i = 0; i < Recent.size(); ++i) {
    const size_t eq = Recent[i].rfind('=');
    if (eq != std::string::npos && std::string_view(Recent[i]).substr(0, eq) == Path) return i;
  }
  return Recent.size();
}

}  // namespace

int32_t GetSavedTopIndex(const TRecentFiles& Recent, std::string_view Path) {
  const size_t i = FindRecent(Recent, Path);
  if (i == Recent.size()) return 0;
  int32_t top = 0;
  return ParseIniInteger(std::string_view(Recent[i]).substr(Recent[i].rfind('=') + 1), top) ? top : -1;
}

void RememberTopIndex(TRecentFiles& Recent, std::string_view Path, int32_t TopIndex) {
  if (TopIndex < 0) return;
  std::string line = std::string(Path) + "=" + std::to_string(TopIndex);
  const size_t i = FindRecent(Recent, Path);
  if (i == Recent.size()) {
    // In one step: a list longer than it may be is cut at once.
    const size_t keep = size_t(settings::kMaxRecent) - 1;
    if (Recent.size() > keep) Recent.erase(Recent.begin(), Recent.end() - keep);
    Recent.push_back(std::move(line));
    return;
  }
  Recent[i] = std::move(line);
  std::swap(Recent[i], Recent.back());
}

// ---- Caption and status. -------------------------------------------------

std::u16string CaptionText(std::string_view Path) {
  if (Path.empty()) return kAppTitle;
  return FromUtf8(BaseName(std::string(Path))) + u" - " + kAppTitle;
}

std::u16string PositionText(int32_t TopIndex, int32_t RowCount) {
  std::u16string text = ReplaceFirst(u" %s %d / %d", u"%s", LoadStr(12));
  text = ReplaceFirst(text, u"%d", Decimal(int64_t(TopIndex) + 1));
  return ReplaceFirst(text, u"%d", Decimal(RowCount));
}

std::u16string NoFilePositionText() { return u" " + std::u16string(LoadStr(12)) + u" 0 / 0"; }

}  // namespace orvel
