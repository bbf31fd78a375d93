#include "viewer/app/HtmlExport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/Errors.h"
#include "platform/FileUtil.h"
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

// The page while it is built: a plain growing byte buffer, so that the
// per-character work is a store through a pointer. With a file to write,
// the buffer is handed over in chunks, so a large page never sits in memory
// whole.
class TPageBuffer {
 public:
  TPageBuffer(TAtomicFileWriter* file = nullptr, const std::string* path = nullptr) : FFile(file), FPath(path) {}
  TPageBuffer(const TPageBuffer&) = delete;
  TPageBuffer& operator=(const TPageBuffer&) = delete;
  ~TPageBuffer() { std::free(FData); }

  // Room for n more bytes; write them from the returned pointer, then
  // Commit the pointer past the last byte written.
  char* Room(size_t n) {
    if (FLen + n > FCap) Grow(FLen + n);
    return FData + FLen;
  }
  void Commit(char* end) { FLen = size_t(end - FData); }
  void Append(std::string_view s) {
    std::memcpy(Room(s.size()), s.data(), s.size());
    FLen += s.size();
  }
  void AddLine(std::string_view s) {
    Append(s);
    Append("\r\n");
  }
  std::string_view View() const { return {FData, FLen}; }
  // Writes what has gathered to the file once it is a chunk (all of it
  // when final).
  void Flush(bool final) {
    if (!FFile || (!final && FLen < kChunk)) return;
    if (!FFile->Write(View())) ThrowWriteError(*FPath);
    FLen = 0;
  }

 private:
  static constexpr size_t kChunk = 1 << 20;
  void Grow(size_t need) {
    size_t cap = std::max({need, FCap * 2, size_t(1) << 16});
    void* p = std::realloc(FData, cap);
    if (!p) throw EOutOfMemory();
    FData = static_cast<char*>(p);
    FCap = cap;
  }
  TAtomicFileWriter* FFile;
  const std::string* FPath;
  char* FData = nullptr;
  size_t FLen = 0, FCap = 0;
};

char* Put(char* out, std::string_view s) {
  std::memcpy(out, s.data(), s.size());
  return out + s.size();
}

char* PutUtf8(char* out, char32_t c) {
  if (c < 0x80) {
    *out++ = char(c);
  } else if (c < 0x800) {
    *out++ = char(0xC0 | (c >> 6));
    *out++ = char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = char(0xE0 | (c >> 12));
    *out++ = char(0x80 | ((c >> 6) & 0x3F));
    *out++ = char(0x80 | (c & 0x3F));
  } else {
    *out++ = char(0xF0 | (c >> 18));
    *out++ = char(0x80 | ((c >> 12) & 0x3F));
    *out++ = char(0x80 | ((c >> 6) & 0x3F));
    *out++ = char(0x80 | (c & 0x3F));
  }
  return out;
}

// The opening tag of every style ID's span, and the longest of them.
// Tags up to kFixed bytes are copied as one fixed-size block (the page
// buffer always has that much room to spare), which is much cheaper than a
// copy of variable length.
class TSpanTags {
 public:
  static constexpr size_t kFixed = 64;

  void Add(const std::string& tag) {
    FOpen.push_back(Make(tag));
    FLongest = std::max(FLongest, tag.size());
  }
  size_t Longest() const { return std::max(FLongest, FNone.text.size()); }
  char* Put(char* out, int32_t id) const {
    const TTag& t = size_t(id) < FOpen.size() ? FOpen[size_t(id)] : FNone;
    if (t.text.size() > kFixed) return Put(out, t.text);
    std::memcpy(out, t.block, kFixed);
    return out + t.text.size();
  }

 private:
  struct TTag {
    std::string text;
    char block[kFixed];
  };
  static TTag Make(const std::string& tag) {
    TTag t{tag, {}};
    std::memcpy(t.block, tag.data(), std::min(tag.size(), kFixed));
    return t;
  }
  static char* Put(char* out, std::string_view s) {
    std::memcpy(out, s.data(), s.size());
    return out + s.size();
  }
  std::vector<TTag> FOpen;
  TTag FNone = Make("<span class=\"\">");
  size_t FLongest = 0;
};

constexpr std::string_view kCloseSpan = "</span>";
constexpr std::string_view kTwoSpaces = "&nbsp;&nbsp;";

void WriteLine(TPageBuffer& page, const TOVSynStringList& lines, int32_t row, const TSpanTags& tags,
               std::vector<int32_t>& stack) {
  const std::u16string_view s = lines.GetView(row);
  const int16_t* styles = lines.GetStyles(row);
  const int32_t len = int32_t(s.size());
  // At most one opening tag, twelve bytes of text and a closing tag per unit.
  char* out = page.Room(size_t(len) * (tags.Longest() + kTwoSpaces.size() + kCloseSpan.size()) + TSpanTags::kFixed + 8);
  for (int32_t p = 0; p < len; ++p) {
    // Most characters carry no mark and need no escape.
    for (char16_t c; p < len && styles[p] == 0 && (c = s[size_t(p)]) < 0x80 && c != u'<' && c != u'>' &&
                     c != u'&' && c != u'\t' && !(c == u' ' && p + 1 < len && s[size_t(p) + 1] == u' ');
         ++p)
      *out++ = char(c);
    if (p == len) break;
    const int32_t g = styles[p];
    if (g > 0) {
      stack.push_back(g);
      out = tags.Put(out, g);
    } else if (g < 0 && (stack.empty() || stack.back() != -g)) {
      out = tags.Put(out, -g);
    }
    const char16_t c = s[size_t(p)];
    switch (c) {
      case u'<': out = Put(out, "&lt;"); break;
      case u'>': out = Put(out, "&gt;"); break;
      case u'&': out = Put(out, "&amp;"); break;
      case u'\t': out = Put(out, "&nbsp; "); break;
      case u' ':
        if (p + 1 < len && s[size_t(p) + 1] == u' ') {
          out = Put(out, kTwoSpaces);
          ++p;  // the second space goes with the first, style mark and all
        } else {
          *out++ = ' ';
        }
        break;
      default:
        if (c < 0x80) {
          *out++ = char(c);
        } else if (c < 0xD800 || c > 0xDFFF) {
          out = PutUtf8(out, c);
        } else if (c <= 0xDBFF && p + 1 < len && s[size_t(p) + 1] >= 0xDC00 && s[size_t(p) + 1] <= 0xDFFF) {
          // A surrogate pair is written whole at its first unit; the
          // second unit's marks follow with no text of their own.
          out = PutUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (s[size_t(p) + 1] - 0xDC00));
        } else if (!(c >= 0xDC00 && p > 0 && s[size_t(p) - 1] >= 0xD800 && s[size_t(p) - 1] <= 0xDBFF)) {
          out = PutUtf8(out, 0xFFFD);  // a lone surrogate
        }
    }
    if (g < 0) {
      out = Put(out, kCloseSpan);
      if (!stack.empty() && stack.back() == -g) stack.pop_back();
    }
  }
  out = Put(out, "<br>\r\n");
  page.Commit(out);
}

void BuildPage(TPageBuffer& page, const TOVSynStringList& lines, const TOVSynHighlighter& highlighter,
               const std::string& fileName) {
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
  std::vector<int32_t> stack;  // the runs open so far; it grows as needed
  for (int32_t row = 0; row < lines.GetCount(); ++row) {
    WriteLine(page, lines, row, tags, stack);
    page.Flush(false);
  }
  page.AddLine("</div>");
  page.AddLine("</body>");
  page.AddLine("</html>");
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
  TPageBuffer page;
  BuildPage(page, lines, highlighter, fileName);
  return std::string(page.View());
}

bool ExportHtml(const std::string& outFile, const TOVSynStringList& lines, const TOVSynHighlighter& highlighter,
                const std::string& fileName) {
  if (highlighter.GetLang().empty() || highlighter.GetLangCount() == 0 || lines.GetCount() == 0) return false;
  BusyCursor busy;
  TAtomicFileWriter file(outFile);
  if (!file.Ok()) ThrowWriteError(outFile);
  TPageBuffer page(&file, &outFile);
  BuildPage(page, lines, highlighter, fileName);
  page.Flush(true);
  // An exported page is made again from its document at will, so it is not
  // forced to the disk: waiting for that would cost more than building it.
  if (!file.Commit(false)) ThrowWriteError(outFile);
  return true;
}

}  // namespace orvel
