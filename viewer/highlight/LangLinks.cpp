#include "viewer/highlight/LangLinks.h"

#include <unordered_map>

#include "platform/Compare.h"
#include "platform/Utf.h"
#include "viewer/highlight/DataFiles.h"

namespace orvel {

std::vector<std::u16string> ReadLangLinkLines(const std::string& path) {
  std::vector<std::u16string> lines;
  ReadUtf8Lines(path, lines);
  return lines;
}

namespace {

std::u16string Folded(std::u16string_view text) {
  std::u16string folded(text);
  for (char16_t& c : folded) c = FoldChar(c);
  return folded;
}

}  // namespace

TLangLinks ParseLangLinks(const std::vector<std::u16string>& lines) {
  // The first line with a name decides its extensions: one table of the
  // names (folded, as names match without regard to case) built in one pass,
  // so a large file costs no scan per line.
  std::unordered_map<std::u16string, std::u16string_view> firstValue;
  for (const std::u16string& line : lines) {
    const size_t eq = line.find(u'=');
    if (eq != std::u16string::npos)
      firstValue.try_emplace(Folded(std::u16string_view(line).substr(0, eq)),
                             std::u16string_view(line).substr(eq + 1));
  }
  TLangLinks links;
  for (const std::u16string& line : lines) {
    const size_t eq = line.find(u'=');
    const std::u16string name = eq == std::u16string::npos ? std::u16string() : line.substr(0, eq);
    links.MenuNames.push_back(name);
    const auto found = firstValue.find(Folded(name));
    std::u16string list(found == firstValue.end() ? std::u16string_view() : found->second);
    list += u';';
    size_t start = 0;
    for (size_t semi = list.find(u';'); semi != std::u16string::npos; semi = list.find(u';', start)) {
      links.ExtLangMap.push_back(u"." + list.substr(start, semi - start) + u"=" + name);
      start = semi + 1;
    }
  }
  return links;
}

TLangLinks LoadLangLinks(const std::string& path) { return ParseLangLinks(ReadLangLinkLines(path)); }

int32_t FindExtEntry(const std::vector<std::u16string>& extLangMap, std::u16string_view ext) {
  for (size_t i = 0; i < extLangMap.size(); ++i) {
    std::u16string_view entry(extLangMap[i]);
    const size_t eq = entry.find(u'=');
    if (eq != std::u16string_view::npos && EqualsIgnoreCase(entry.substr(0, eq), ext)) return int32_t(i);
  }
  return -1;
}

std::u16string LangOfExtension(const std::vector<std::u16string>& extLangMap, std::u16string_view ext) {
  const int32_t i = FindExtEntry(extLangMap, ext);
  if (i < 0) return {};
  const std::u16string& entry = extLangMap[size_t(i)];
  return entry.substr(entry.find(u'=') + 1);
}

}  // namespace orvel
