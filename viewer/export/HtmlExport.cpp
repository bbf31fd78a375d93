#include "viewer/export/HtmlExport.h"

#include "platform/FileUtil.h"
#include "platform/PlatformUI.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/export/HtmlPageText.h"
#include "viewer/highlight/DataFiles.h"
#include "viewer/highlight/Ovsynhighlighter.h"

namespace orvel {
namespace {

void AddLine(std::string& page, std::string_view text) {
  page += text;
  page += "\r\n";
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
  std::u16string out = u".";
  for (size_t i = 0; i < name.size(); ++i) {
    const char16_t c = name[i];
    const bool digit = c >= u'0' && c <= u'9';
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'-' || c >= 0x80 ||
        (digit && i > 0)) {
      out += c;
    } else if (digit || c < 0x20 || c == 0x7F) {
      static const char16_t hex[] = u"0123456789ABCDEF";
      out += u'\\';
      if (c >= 16) out += hex[c >> 4];
      out += hex[c & 15];
      out += u' ';
    } else {
      out += u'\\';
      out += c;
    }
  }
  return ToUtf8(out);
}

std::string HexColor(TColor c) { return ToUtf8(ColorToHexCode(c)); }

std::string ClassNameOf(const std::vector<std::u16string>& classNames, int id) {
  return id >= 0 && size_t(id) < classNames.size() ? EscapeHtml(classNames[size_t(id)]) : std::string();
}

// False when progress cancelled the page.
bool BuildPage(TPageBuffer& page, const TOVSynStringList& lines, const TOVSynHighlighter& highlighter,
               const std::string& fileName, TPageSharing sharing, const TExportProgress& progress = {}) {
  const std::vector<std::u16string> classNames = BuildStyleClassNames(highlighter);
  TSpanTags tags;
  for (size_t i = 0; i < classNames.size(); ++i) tags.Add("<span class=\"" + ClassNameOf(classNames, int(i)) + "\">");

  page.AddLine("<html>");
  page.AddLine("<head>\r\n<title>" + EscapeHtml(FromUtf8(BaseName(fileName))) + "</title>\r\n");
  page.AddLine("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
  std::string sheet;
  WriteStyleSheet(sheet, classNames, highlighter);
  page.Append(sheet);
  page.AddLine("</head>");
  page.AddLine("<body bgcolor=\"" + HexColor(highlighter.GetStyles(0).Back) + "\">");
  page.AddLine("<div class=\"" + ClassNameOf(classNames, 0) + "\">");
  if (!WriteBody(page, lines, tags, sharing, progress)) return false;
  page.AddLine("</div>");
  page.AddLine("</body>");
  page.AddLine("</html>");
  return true;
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
  // monospace: where Courier New is missing the page stays fixed-width.
  AddLine(page, "body,p,br {font-family:Courier New, monospace; font-size:9pt}");
  for (size_t i = 0; i < classNames.size(); ++i) {
    if (classNames[i].empty()) continue;
    const TOVSynStyleColors colors = highlighter.GetStyles(int16_t(i));
    AddLine(page, CssClassSelector(classNames[i]) + " {color:" + HexColor(colors.Text) +
                      "; background-color:" + HexColor(colors.Back) + "}");
  }
  AddLine(page, "</style>");
}

std::string BuildHtmlPage(const TOVSynStringList& lines, const TOVSynHighlighter& highlighter,
                          const std::string& fileName, TPageSharing sharing) {
  TPageBuffer page;
  BuildPage(page, lines, highlighter, fileName, sharing);
  return std::string(page.View());
}

bool ExportHtml(const std::string& outFile, const TOVSynStringList& lines, const TOVSynHighlighter& highlighter,
                const std::string& fileName, const TExportProgress& progress) {
  if (highlighter.GetLang().empty() || highlighter.GetLangCount() == 0 || lines.GetCount() == 0) return false;
  BusyCursor busy;
  TAtomicFileWriter file(outFile);
  if (!file.Ok()) ThrowWriteError(outFile);
  TPageBuffer page(&file, &outFile);
  // A cancelled page is dropped with its temporary file.
  if (!BuildPage(page, lines, highlighter, fileName, TPageSharing(), progress)) return false;
  page.Flush();
  // An exported page is made again from its document at will, so it is not
  // forced to the disk: waiting for that would cost more than building it.
  if (!file.Commit(false)) ThrowWriteError(outFile);
  return true;
}

}  // namespace orvel
