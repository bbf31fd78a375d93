#include "viewer/app/HtmlExport.h"

#include "platform/PlatformUI.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/highlight/DataFiles.h"
#include "viewer/highlight/Ovsynhighlighter.h"

namespace orvel {
namespace {

void AddLine(std::string& page, std::string_view text) {
  page += text;
  page += "\r\n";
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Text for element content and attribute values.
std::string EscapeHtml(std::u16string_view text) {
  std::string out;
  for (char c : ToUtf8(text)) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// A class name as a CSS class selector: characters that cannot stand in an
// identifier (the "+" of C++, the "#" of C#) are escaped, so that the rule
// still applies to the class the spans carry.
std::string CssClassSelector(std::u16string_view name) {
  std::string out = ".";
  for (size_t i = 0; i < name.size(); ++i) {
    const char16_t c = name[i];
    const bool ident = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'-' ||
                       c >= 0x80 || (c >= u'0' && c <= u'9' && i > 0);
    if (ident) {
      AppendUtf8(out, c);
    } else if (c >= u'0' && c <= u'9') {
      out += "\\3" + std::string(1, char(c)) + " ";
    } else if (c < 0x20 || c == 0x7F) {
      static const char hex[] = "0123456789ABCDEF";
      out += '\\';
      if (c >= 16) out += hex[c >> 4];
      out += hex[c & 15];
      out += ' ';
    } else {
      out += '\\';
      out += char(c);
    }
  }
  return out;
}

std::string HexColor(TColor c) { return ToUtf8(ColorToHexCode(c)); }

std::string ClassNameOf(const std::vector<std::u16string>& classNames, int id) {
  return id >= 0 && size_t(id) < classNames.size() ? EscapeHtml(classNames[size_t(id)]) : std::string();
}

void WriteLine(std::string& page, const TOVSynStringList& lines, int32_t row,
               const std::vector<std::string>& openTags, std::vector<int32_t>& stack) {
  static const std::string kNoClass = "<span class=\"\">";
  auto openTag = [&](int32_t id) -> const std::string& {
    return size_t(id) < openTags.size() ? openTags[size_t(id)] : kNoClass;
  };
  const std::u16string_view s = lines.GetView(row);
  const int16_t* styles = lines.GetStyles(row);
  const int32_t len = int32_t(s.size());
  for (int32_t p = 0; p < len; ++p) {
    const int32_t g = styles[p];
    if (g > 0) {
      stack.push_back(g);
      page += openTag(g);
    } else if (g < 0 && (stack.empty() || stack.back() != -g)) {
      page += openTag(-g);
    }
    const char16_t c = s[p];
    switch (c) {
      case u'<': page += "&lt;"; break;
      case u'>': page += "&gt;"; break;
      case u'&': page += "&amp;"; break;
      case u'\t': page += "&nbsp; "; break;
      case u' ':
        if (p + 1 < len && s[p + 1] == u' ') {
          page += "&nbsp;&nbsp;";
          ++p;  // the second space goes with the first, style mark and all
        } else {
          page += ' ';
        }
        break;
      default:
        if (c < 0x80) {
          page += char(c);
        } else if (c >= 0xD800 && c <= 0xDBFF && p + 1 < len && s[p + 1] >= 0xDC00 && s[p + 1] <= 0xDFFF) {
          // A surrogate pair is written whole at its first unit; the
          // second unit's marks follow with no text of their own.
          AppendUtf8(page, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (s[p + 1] - 0xDC00));
        } else if (c >= 0xDC00 && c <= 0xDFFF && p > 0 && s[p - 1] >= 0xD800 && s[p - 1] <= 0xDBFF) {
          // written with its first unit
        } else {
          AppendUtf8(page, c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
        }
    }
    if (g < 0) {
      page += "</span>";
      if (!stack.empty() && stack.back() == -g) stack.pop_back();
    }
  }
  page += "<br>\r\n";
}

}  // namespace

std::vector<std::u16string> BuildStyleClassNames(const TOVSynHighlighter& highlighter) {
  std::vector<std::u16string> names;
  for (int32_t slot = 0; slot < highlighter.GetLangCount(); ++slot) {
    for (int j = 0; j < kStylesPerLang; ++j) {
      std::u16string style = highlighter.GetStyleNameOf(GlobalStyleID(slot, j));
      if (style.empty()) {
        names.emplace_back();
        continue;
      }
      for (char16_t& c : style)
        if (c == u' ') c = u'_';
      names.push_back(highlighter.GetLangName(slot) + style);
    }
  }
  return names;
}

void WriteStyleSheet(std::string& page, const std::vector<std::u16string>& classNames,
                     const TOVSynHighlighter& highlighter) {
  AddLine(page, "<style type='text/css'>");
  AddLine(page, "body,p,br {font-family:Courier New; font-size:9pt}");
  for (size_t i = 0; i < classNames.size(); ++i) {
    if (classNames[i].empty()) continue;
    const TOVSynStyleColors colors = highlighter.GetStyles(int16_t(i));
    AddLine(page, CssClassSelector(classNames[i]) + " {color:" + HexColor(colors.Text) +
                      "; background-color:" + HexColor(colors.Back) + "}");
  }
  AddLine(page, "</style>");
}

std::string BuildHtmlPage(const TOVSynStringList& lines, const TOVSynHighlighter& highlighter,
                          const std::string& fileName) {
  const std::vector<std::u16string> classNames = BuildStyleClassNames(highlighter);
  std::vector<std::string> openTags;
  for (size_t i = 0; i < classNames.size(); ++i)
    openTags.push_back("<span class=\"" + ClassNameOf(classNames, int(i)) + "\">");

  std::string page;
  AddLine(page, "<html>");
  AddLine(page, "<head>\r\n<title>" + EscapeHtml(FromUtf8(BaseName(fileName))) + "</title>\r\n");
  AddLine(page, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
  WriteStyleSheet(page, classNames, highlighter);
  AddLine(page, "</head>");
  AddLine(page, "<body bgcolor=\"" + HexColor(highlighter.GetStyles(0).Back) + "\">");
  AddLine(page, "<div class=\"" + ClassNameOf(classNames, 0) + "\">");
  std::vector<int32_t> stack;  // the runs open so far; it grows as needed
  for (int32_t row = 0; row < lines.GetCount(); ++row) WriteLine(page, lines, row, openTags, stack);
  AddLine(page, "</div>");
  AddLine(page, "</body>");
  AddLine(page, "</html>");
  return page;
}

bool ExportHtml(const std::string& outFile, const TOVSynStringList& lines, const TOVSynHighlighter& highlighter,
                const std::string& fileName) {
  if (highlighter.GetLang().empty() || highlighter.GetLangCount() == 0 || lines.GetCount() == 0) return false;
  BusyCursor busy;
  WriteFileOrThrow(outFile, BuildHtmlPage(lines, highlighter, fileName));
  return true;
}

}  // namespace orvel
