#include "viewer/highlight/DataFiles.h"

#include "platform/Compare.h"
#include "platform/Errors.h"
#include "platform/FileUtil.h"
#include "platform/Utf.h"

namespace orvel {

std::vector<std::u16string> SplitUtf8Lines(std::string_view bytes) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  const size_t n = bytes.size();
  while (start < n) {
    size_t end = start;
    while (end < n && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    std::string_view line = bytes.substr(start, end - start);
    if (lines.empty() && line.size() > 3 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    lines.push_back(FromUtf8(line));
    start = end;
    if (start < n && bytes[start] == '\r') ++start;
    if (start < n && bytes[start] == '\n') ++start;
  }
  return lines;
}

bool ReadUtf8Lines(const std::string& path, std::vector<std::u16string>& lines) {
  lines.clear();
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  lines = SplitUtf8Lines(bytes);
  return true;
}

std::optional<std::u16string_view> FindKeyValue(const std::vector<std::u16string>& lines, std::u16string_view key) {
  for (const std::u16string& line : lines) {
    size_t eq = line.find(u'=');
    if (eq == std::u16string::npos) continue;
    std::u16string_view text(line);
    if (EqualsIgnoreCase(text.substr(0, eq), key)) return text.substr(eq + 1);
  }
  return std::nullopt;
}

void WriteFileOrThrow(const std::string& path, std::string_view bytes) {
  if (!WriteFileAtomic(path, bytes)) ThrowWriteError(path);
}

void ThrowWriteError(const std::string& path) {
  throw EOrvelError(u"Cannot create file \"" + FromUtf8(path) + u"\".");
}

}  // namespace orvel
