#include "viewer/app/OptionRules.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/StringTable.h"
#include "viewer/app/FileMenu.h"
#include "viewer/app/SettingKeys.h"
#include "viewer/highlight/SynSyntax.h"

namespace orvel {
namespace {

bool EndsWithIgnoringAsciiCase(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  name = name.substr(name.size() - suffix.size());
  for (size_t i = 0; i < suffix.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    if (lower(name[i]) != lower(suffix[i])) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> ListBitmapFontNames(const std::string& folder, std::string_view ext) {
  namespace fs = std::filesystem;
  const std::string suffix = "." + std::string(ext);
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // A file named only ".han" would be a font without a name.
    if (name.size() <= suffix.size() || !EndsWithIgnoringAsciiCase(name, suffix)) continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    names.push_back(name.substr(0, name.size() - suffix.size()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<TColorGroup> ColorGroupsOf(const TOVSynLangSyntax* syntax) {
  std::vector<TColorGroup> groups;
  std::u16string_view fixed = LoadStr(17);
  for (int id = 0; id < ssItem0; ++id) {
    const size_t comma = fixed.find(u',');
    groups.push_back({std::u16string(fixed.substr(0, comma)), id});
    fixed = comma == std::u16string_view::npos ? std::u16string_view() : fixed.substr(comma + 1);
  }
  if (!syntax) return groups;
  for (int g = 0; g < kKeywordGroups; ++g) {
    const std::u16string& name = syntax->GetItems(g).Name;
    if (!name.empty()) groups.push_back({name, ssItem0 + g});
  }
  return groups;
}

int32_t FontSizeOfCaption(std::string_view caption) {
  int32_t size = 0;
  return ParseIniInteger(caption, size) ? size : 9;
}

std::vector<TEditorRow> ReadEditorRows(const TMemIniFile& ini) {
  std::vector<TEditorRow> rows;
  for (const std::string& line : ini.ReadSectionValues(settings::kEditors))
    rows.push_back({EditorName(line), EditorCommand(line)});
  return rows;
}

void WriteEditorRows(TMemIniFile& ini, const std::vector<TEditorRow>& rows) {
  std::vector<std::string> lines;
  for (const TEditorRow& row : rows) lines.push_back(row.Name + "=" + (row.Name.empty() ? "" : row.Command));
  ini.WriteSectionLines(settings::kEditors, lines);
}

}  // namespace orvel
