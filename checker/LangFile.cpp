#include "checker/LangFile.h"

#include <filesystem>

#include "checker/TextLines.h"
#include "platform/CodePage.h"
#include "platform/Compare.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf.h"

namespace orvel {
namespace {

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const unsigned char a = bytes[i], b = bytes[i + 1];
    text.push_back(bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a));
  }
  return text;
}

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

bool IsPlainName(std::u16string_view name) {
  return name != u"." && name != u".." && name.find(u'/') == std::u16string_view::npos &&
         name.find(u'\0') == std::u16string_view::npos;
}

std::string ExistingLangFile(const std::string& appDir, std::u16string_view name) {
  if (name.empty() || !IsPlainName(name)) return {};
  std::string path = FindIgnoringCase(appDir, "lang/" + ToUtf8(name) + ".uclang");
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

}  // namespace

std::vector<std::u16string> DecodeLangFile(std::string_view bytes) {
  if (StartsWith(bytes, "\xFF\xFE")) return SplitTextLines(DecodeUtf16(bytes.substr(2), false));
  if (StartsWith(bytes, "\xFE\xFF")) return SplitTextLines(DecodeUtf16(bytes.substr(2), true));
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return SplitTextLines(FromUtf8(bytes.substr(3)));
  return SplitTextLines(AnsiToWide(bytes));
}

std::string FindLangFile(const std::string& appDir, std::u16string_view name) {
  std::string path = ExistingLangFile(appDir, name);
  return path.empty() ? ExistingLangFile(appDir, u"English") : path;
}

std::u16string LookupLangText(const std::vector<std::u16string>& lines, int id) {
  const std::u16string key = FromUtf8(std::to_string(id));
  for (const std::u16string& line : lines) {
    const size_t eq = line.find(u'=');
    if (eq == std::u16string::npos || !EqualsIgnoreCase(std::u16string_view(line).substr(0, eq), key)) continue;
    return WideReplaceAll(std::u16string_view(line).substr(eq + 1), u"\\n", u"\n");
  }
  return {};
}

std::u16string WideReplaceAll(std::u16string_view text, std::u16string_view pattern,
                              std::u16string_view replacement) {
  if (pattern.empty()) return std::u16string(text);
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text.size() - i >= pattern.size() && EqualsIgnoreCase(text.substr(i, pattern.size()), pattern)) {
      out += replacement;
      i += pattern.size();
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

}  // namespace orvel
