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

std::string GetCommandLineFile(std::string_view commandLine) {
  std::string_view s = Trim(commandLine);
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

std::string FileFromArguments(int argc, const char* const* argv) {
  if (argc < 2 || !argv[1] || !*argv[1]) return {};
  const std::string path = argv[1];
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

bool LooksBinary(const unsigned char* bytes, size_t n) {
  bool binary = false;
  size_t spaces = 0, lineFeeds = 0;
  // The last byte read is not looked at.
  for (size_t i = 0; i + 1 < n; ++i) {
    if (bytes[i] == 0) {
      binary = true;
      break;
    }
    spaces += bytes[i] == 0x20;
    lineFeeds += bytes[i] == 0x0A;
  }
  if (0.03 * double(n) > double(spaces) && lineFeeds == 0) binary = true;
  if (!binary) return false;
  // Perhaps UTF-16 text: its units may hold zero bytes.
  const size_t m = n / 2;
  size_t spaces16 = 0, lineFeeds16 = 0;
  for (size_t i = 0; i < m; ++i) {
    const unsigned unit = bytes[2 * i] | unsigned(bytes[2 * i + 1]) << 8;
    if (unit == 0) break;
    spaces16 += unit == 0x0020;
    lineFeeds16 += unit == 0x000A;
  }
  return 0.03 * double(m) > double(spaces16) && lineFeeds16 == 0;
}

bool IsBinaryFile(const std::string& path) {
  // Non-blocking, so that a FIFO cannot hang the test.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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

std::string RecentPath(std::string_view line) {
  const size_t eq = line.rfind('=');
  return eq == std::string_view::npos ? std::string() : std::string(line.substr(0, eq));
}

TRecentFiles NewestRecent(std::vector<std::string> lines) {
  const size_t keep = size_t(settings::kMaxRecent);
  if (lines.size() > keep) lines.erase(lines.begin(), lines.end() - keep);
  return lines;
}

namespace {

// The entry of path, or recent.size().
size_t FindRecent(const TRecentFiles& recent, std::string_view path) {
  for (size_t i = 0; i < recent.size(); ++i) {
    const size_t eq = recent[i].rfind('=');
    if (eq != std::string::npos && std::string_view(recent[i]).substr(0, eq) == path) return i;
  }
  return recent.size();
}

}  // namespace

int32_t GetSavedTopIndex(const TRecentFiles& recent, std::string_view path) {
  const size_t i = FindRecent(recent, path);
  if (i == recent.size()) return 0;
  int32_t top = 0;
  return ParseIniInteger(std::string_view(recent[i]).substr(recent[i].rfind('=') + 1), top) ? top : -1;
}

void RememberTopIndex(TRecentFiles& recent, std::string_view path, int32_t topIndex) {
  if (topIndex < 0) return;
  std::string line = std::string(path) + "=" + std::to_string(topIndex);
  const size_t i = FindRecent(recent, path);
  if (i == recent.size()) {
    // In one step: a list longer than it may be is cut at once.
    const size_t keep = size_t(settings::kMaxRecent) - 1;
    if (recent.size() > keep) recent.erase(recent.begin(), recent.end() - keep);
    recent.push_back(std::move(line));
    return;
  }
  recent[i] = std::move(line);
  std::swap(recent[i], recent.back());
}

// ---- Caption and status. -------------------------------------------------

std::u16string CaptionText(std::string_view path) {
  if (path.empty()) return kAppTitle;
  return FromUtf8(BaseName(std::string(path))) + u" - " + kAppTitle;
}

std::u16string PositionText(int32_t topIndex, int32_t rowCount) {
  std::u16string text = ReplaceFirst(u" %s %d / %d", u"%s", LoadStr(12));
  text = ReplaceFirst(text, u"%d", Decimal(int64_t(topIndex) + 1));
  return ReplaceFirst(text, u"%d", Decimal(rowCount));
}

std::u16string NoFilePositionText() { return u" " + std::u16string(LoadStr(12)) + u" 0 / 0"; }

}  // namespace orvel
