#include "viewer/app/IniFile.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "platform/Compare.h"
#include "platform/FileUtil.h"
#include "platform/HexDigit.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf.h"

namespace orvel {
namespace {

constexpr std::string_view kSettingsName = "OrvelReader.ini";

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// Names match without regard to case (simple case folding, as everywhere
// else in the program).
bool SameName(std::string_view a, std::string_view b) { return EqualsIgnoreCase(FromUtf8(a), FromUtf8(b)); }

// The key of a stored line; false for a line without '='.
bool KeyOf(const std::string& line, std::string_view& key) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = std::string_view(line).substr(0, eq);
  return true;
}

// Index of the first line of lines whose key is key, or -1.
int32_t IndexOfKey(const std::vector<std::string>& lines, std::string_view key) {
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view k;
    if (KeyOf(lines[i], k) && SameName(k, key)) return int32_t(i);
  }
  return -1;
}

}  // namespace

bool ParseIniInteger(std::string_view text, int32_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == text.size()) return false;
  const int64_t limit = negative ? int64_t(INT32_MAX) + 1 : INT32_MAX;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    int d = base == 16 ? HexDigitValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (d < 0) return false;
    v = v * base + d;
    if (v > limit) return false;
  }
  value = int32_t(negative ? -v : v);
  return true;
}

TMemIniFile::TMemIniFile(std::string fileName) : FFileName(std::move(fileName)) { Reload(); }

bool TMemIniFile::Reload() {
  std::error_code ec;
  FReadFailed = false;
  if (!std::filesystem::exists(FFileName, ec)) {
    FSections.clear();
    return true;
  }
  std::string text;
  if (!ReadWholeFile(FFileName, text)) {
    FReadFailed = true;
    return false;
  }
  SetText(text);
  return true;
}

void TMemIniFile::SetText(std::string_view text) {
  FSections.clear();
  // A byte-order mark (editors add one) would hide the first section.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  TSection* current = nullptr;
  size_t pos = 0;
  while (pos < text.size()) {
    // CR LF, LF and a lone CR all end a line.
    size_t nl = text.find_first_of("\r\n", pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = Trim(text.substr(pos, nl - pos));
    pos = nl + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      FSections.push_back({std::string(Trim(line.substr(1, line.size() - 2))), {}});
      current = &FSections.back();
      continue;
    }
    if (!current) continue;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      current->Lines.emplace_back(line);
    } else {
      std::string kv(Trim(line.substr(0, eq)));
      kv += '=';
      kv += Trim(line.substr(eq + 1));
      current->Lines.push_back(std::move(kv));
    }
  }
}

std::string TMemIniFile::GetText() const {
  std::string out;
  for (const TSection& s : FSections) {
    out += '[';
    out += s.Name;
    out += "]\r\n";
    for (const std::string& line : s.Lines) {
      out += line;
      out += "\r\n";
    }
    out += "\r\n";
  }
  return out;
}

bool TMemIniFile::UpdateFile() const {
  if (FReadFailed) return false;
  std::error_code ec;
  std::filesystem::create_directories(DirName(FFileName), ec);
  return WriteFileAtomic(FFileName, GetText());
}

const TMemIniFile::TSection* TMemIniFile::Find(std::string_view section) const {
  for (const TSection& s : FSections)
    if (SameName(s.Name, section)) return &s;
  return nullptr;
}

TMemIniFile::TSection* TMemIniFile::Find(std::string_view section) {
  return const_cast<TSection*>(std::as_const(*this).Find(section));
}

TMemIniFile::TSection& TMemIniFile::FindOrAdd(std::string_view section) {
  if (TSection* s = Find(section)) return *s;
  FSections.push_back({std::string(section), {}});
  return FSections.back();
}

bool TMemIniFile::SectionExists(std::string_view section) const { return Find(section) != nullptr; }

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
  const TSection* s = Find(section);
  return s && IndexOfKey(s->Lines, key) >= 0;
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const TSection* s = Find(section);
  int32_t i = s ? IndexOfKey(s->Lines, key) : -1;
  if (i < 0) return std::string(def);
  const std::string& line = s->Lines[i];
  return line.substr(line.find('=') + 1);
}

int32_t TMemIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
  int32_t v;
  return ParseIniInteger(ReadString(section, key, {}), v) ? v : def;
}

bool TMemIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  TSection& s = FindOrAdd(section);
  std::string line(key);
  line += '=';
  line += value;
  int32_t i = IndexOfKey(s.Lines, key);
  if (i >= 0) s.Lines[i] = std::move(line);
  else s.Lines.push_back(std::move(line));
}

void TMemIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TMemIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

std::vector<std::string> TMemIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const TSection* s = Find(section)) {
    for (const std::string& line : s->Lines) {
      std::string_view k;
      keys.emplace_back(KeyOf(line, k) ? k : std::string_view());
    }
  }
  return keys;
}

std::vector<std::string> TMemIniFile::ReadSectionValues(std::string_view section) const {
  const TSection* s = Find(section);
  return s ? s->Lines : std::vector<std::string>();
}

void TMemIniFile::EraseSection(std::string_view section) {
  for (auto it = FSections.begin(); it != FSections.end(); ++it) {
    if (SameName(it->Name, section)) {
      FSections.erase(it);
      return;
    }
  }
}

void TMemIniFile::WriteSectionLines(std::string_view section, const std::vector<std::string>& lines) {
  EraseSection(section);
  if (!lines.empty()) FSections.push_back({std::string(section), lines});
}

void TMemIniFile::DeleteKey(std::string_view section, std::string_view key) {
  TSection* s = Find(section);
  int32_t i = s ? IndexOfKey(s->Lines, key) : -1;
  if (i >= 0) s->Lines.erase(s->Lines.begin() + i);
}

std::vector<std::string> TMemIniFile::GetSections() const {
  std::vector<std::string> names;
  for (const TSection& s : FSections) names.push_back(s.Name);
  return names;
}

std::string SettingsFolder() {
  // An installed copy keeps its settings per user, even when it could
  // write beside itself (as root may).
  const std::string program = ProgramFolder();
  std::error_code ec;
  if (!IsInstalledCopy() && (std::filesystem::exists(FindIgnoringCase(program, std::string(kSettingsName)), ec) ||
                             ::access(program.c_str(), W_OK) == 0))
    return program;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (xdg && *xdg == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    std::string dir = home && *home ? home : "";
    if (dir.empty()) {
      if (const passwd* pw = ::getpwuid(::getuid())) dir = pw->pw_dir ? pw->pw_dir : "";
    }
    base = JoinPath(dir, ".config");
  }
  return JoinPath(base, "OrvelReader");
}

std::string SettingsFilePath() { return FindIgnoringCase(SettingsFolder(), std::string(kSettingsName)); }

}  // namespace orvel
