#include "viewer/app/HtmlExport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  // Small enough to stay in the processor's cache from being written until
  // the system copies it into the file.
  static constexpr size_t kChunk = 1 << 18;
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

inline char* PutUtf8(char* out, char32_t c) {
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

// Writes the characters from p on that stand in the page as they are (no
// mark, ASCII, nothing to escape, not a tab, not a space before a space);
// returns the position of the first other one, or len. Eight are looked at
// and stored at once while eight remain; s[len] must be readable (a line's
// terminator) and out must have room for 8 bytes past the run.
int32_t PutPlainRun(const char16_t* s, const int16_t* styles, int32_t p, int32_t len, char*& out) {
  auto plain = [&](int32_t i) {
    const char16_t c = s[i];
    return styles[i] == 0 && c < 0x80 && c != u'<' && c != u'>' && c != u'&' && c != u'\t' &&
           !(c == u' ' && i + 1 < len && s[i + 1] == u' ');
  };
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), high = _mm_set1_epi16(short(0xFF80)), lt = _mm_set1_epi16('<'),
                gt = _mm_set1_epi16('>'), amp = _mm_set1_epi16('&'), tab = _mm_set1_epi16('\t'),
                space = _mm_set1_epi16(' ');
  // The space test reads one unit ahead, at most the line's terminator
  // (which is no space).
  while (p + 8 <= len) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p + 1));
    const __m128i mark = _mm_loadu_si128(reinterpret_cast<const __m128i*>(styles + p));
    const __m128i fine = _mm_and_si128(_mm_cmpeq_epi16(mark, zero), _mm_cmpeq_epi16(_mm_and_si128(c, high), zero));
    const __m128i special = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(c, lt), _mm_cmpeq_epi16(c, gt)),
                     _mm_or_si128(_mm_cmpeq_epi16(c, amp), _mm_cmpeq_epi16(c, tab))),
        _mm_and_si128(_mm_cmpeq_epi16(c, space), _mm_cmpeq_epi16(next, space)));
    const unsigned ok = unsigned(_mm_movemask_epi8(_mm_andnot_si128(special, fine)));
    // All eight are stored; only the plain ones count.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(c, c));
    if (ok == 0xFFFF) {
      out += 8;
      p += 8;
      continue;
    }
    const int32_t n = int32_t(__builtin_ctz(~ok)) / 2;
    out += n;
    return p + n;
  }
#endif
  for (; p < len && plain(p); ++p) *out++ = char(s[p]);
  return p;
}

// What an ASCII character becomes in the page (a space on its own stays a
// space), as eight bytes copied at once and the count that counts: cheaper
// than a branch on which character it is.
class TAsciiText {
 public:
  TAsciiText() {
    for (int c = 0; c < 0x80; ++c) {
      FText[c][0] = char(c);
      FSize[c] = 1;
    }
    Set(u'<', "&lt;");
    Set(u'>', "&gt;");
    Set(u'&', "&amp;");
    Set(u'\t', "&nbsp; ");
  }
  char* Put(char* out, char16_t c) const {
    std::memcpy(out, FText[c], 8);
    return out + FSize[c];
  }

 private:
  void Set(char16_t c, std::string_view text) {
    std::memcpy(FText[c], text.data(), text.size());
    FSize[c] = uint8_t(text.size());
  }
  char FText[0x80][8] = {};
  uint8_t FSize[0x80] = {};
};
const TAsciiText kAscii;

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
    p = PutPlainRun(s.data(), styles, p, len, out);
    if (p == len) break;
    const int32_t g = styles[p];
    if (g > 0) {
      stack.push_back(g);
      out = tags.Put(out, g);
    } else if (g < 0 && (stack.empty() || stack.back() != -g)) {
      out = tags.Put(out, -g);
    }
    const char16_t c = s[size_t(p)];
    if (c == u' ' && p + 1 < len && s[size_t(p) + 1] == u' ') {
      out = Put(out, kTwoSpaces);
      ++p;  // the second space goes with the first, style mark and all
    } else if (c < 0x80) {
      out = kAscii.Put(out, c);
    } else if (c < 0xD800 || c > 0xDFFF) {
      out = PutUtf8(out, c);
      // The rest of a run of such characters without marks (Hangul text)
      // goes at once, unless this one's span closes after it.
      for (char16_t d; g >= 0 && p + 1 < len && styles[p + 1] == 0 && (d = s[size_t(p) + 1]) >= 0x80 &&
                       (d < 0xD800 || d > 0xDFFF);
           ++p)
        out = PutUtf8(out, d);
    } else if (c <= 0xDBFF && p + 1 < len && s[size_t(p) + 1] >= 0xDC00 && s[size_t(p) + 1] <= 0xDFFF) {
      // A surrogate pair is written whole at its first unit; the second
      // unit's marks follow with no text of their own.
      out = PutUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (s[size_t(p) + 1] - 0xDC00));
    } else if (!(c >= 0xDC00 && p > 0 && s[size_t(p) - 1] >= 0xD800 && s[size_t(p) - 1] <= 0xDBFF)) {
      out = PutUtf8(out, 0xFFFD);  // a lone surrogate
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
