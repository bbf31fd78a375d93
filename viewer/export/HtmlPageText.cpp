#include "viewer/export/HtmlPageText.h"

#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/Errors.h"
#include "platform/FileUtil.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/highlight/DataFiles.h"

namespace orvel {

TPageBuffer::~TPageBuffer() { std::free(FData); }

void TPageBuffer::Flush() {
  if (!FFile) return;
  if (!FFile->Write(View())) ThrowWriteError(*FPath);
  FLen = 0;
}

void TPageBuffer::AppendLarge(std::string_view s) {
  if (!FFile) return Append(s);
  Flush();
  if (!FFile->Write(s)) ThrowWriteError(*FPath);
}

void TPageBuffer::Grow(size_t need) {
  size_t cap = std::max({need, FCap * 2, size_t(1) << 16});
  void* p = std::realloc(FData, cap);
  if (!p) throw EOutOfMemory();
  FData = static_cast<char*>(p);
  FCap = cap;
}

namespace {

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

// Writes the characters from p on that stand in the page as they are (no
// mark, ASCII, nothing to escape, not a tab, not a space before a space);
// returns the position of the first other one, or stop (at most len, the
// line's length). Eight are looked at and stored at once while eight
// remain; s[len] must be readable (a line's terminator) and out must have
// room for 8 bytes past the run.
int32_t PutPlainRun(const char16_t* s, const int16_t* styles, int32_t p, int32_t stop, int32_t len, char*& out) {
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
  while (p + 8 <= stop) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p + 1));
    const __m128i mark = _mm_loadu_si128(reinterpret_cast<const __m128i*>(styles + p));
    const __m128i fine = _mm_and_si128(_mm_cmpeq_epi16(mark, zero), _mm_cmpeq_epi16(_mm_and_si128(c, high), zero));
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(c, lt), _mm_cmpeq_epi16(c, gt)),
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
  for (; p < stop && plain(p); ++p) *out++ = char(s[p]);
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
// A browser drops a plain space at the start of a line.
constexpr std::string_view kLeadingSpace = "&nbsp;";

// The first position from p on whose mark is not 0, or len.
int32_t NextMark(const int16_t* styles, int32_t p, int32_t len) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; p + 8 <= len; p += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(styles + p));
    const unsigned none = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, zero)));
    if (none != 0xFFFF) return p + int32_t(__builtin_ctz(~none)) / 2;
  }
#endif
  while (p < len && styles[p] == 0) ++p;
  return p;
}

}  // namespace

void WriteLine(TPageBuffer& page, const TOVSynStringList& lines, int32_t row, const TSpanTags& tags,
               std::vector<int32_t>& stack) {
  thread_local std::u16string scratch;  // the page is written by several threads
  const std::u16string_view s = lines.GetView(row, scratch);
  const int16_t* styles = lines.GetStyles(row);
  const int32_t len = int32_t(s.size());
  // At most one opening tag, twelve bytes of text and a closing tag per
  // unit. Room is taken for a stretch of the line at a time, so a very long
  // line needs what it writes, not that much more in advance.
  const size_t perUnit = tags.Longest() + kTwoSpaces.size() + kCloseSpan.size();
  constexpr int32_t kStretch = 1 << 16;
  int32_t stretchEnd = 0;
  auto room = [&](int32_t p) {
    stretchEnd = p + std::min(len - p, kStretch);
    // One unit more: a pair of spaces or of surrogates may end past it.
    return page.Room(size_t(stretchEnd - p + 1) * perUnit + TSpanTags::kFixed + 8);
  };
  char* out = room(0);
  for (int32_t p = 0; p < len; ++p) {
    if (p >= stretchEnd) {
      page.Commit(out);
      out = room(p);
    }
    // Most characters carry no mark and need no escape (a leading space
    // does).
    if (p > 0 || s[0] != u' ') p = PutPlainRun(s.data(), styles, p, stretchEnd, len, out);
    if (p == stretchEnd) {
      --p;  // the loop goes on at stretchEnd (or ends there)
      continue;
    }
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
    } else if (c == u' ' && p == 0) {
      out = Put(out, kLeadingSpace);
    } else if (c < 0x80) {
      out = kAscii.Put(out, c);
    } else if (c < 0xD800 || c > 0xDFFF) {
      out = PutUtf8(out, c);
      // The rest of a run of such characters without marks (Hangul text)
      // goes at once, unless this one's span closes after it.
      for (char16_t d; g >= 0 && p + 1 < stretchEnd && styles[p + 1] == 0 && (d = s[size_t(p) + 1]) >= 0x80 &&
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

TMarkEffect ScanMarks(const TOVSynStringList& lines, int32_t first, int32_t last) {
  TMarkEffect effect;
  for (int32_t row = first; row < last; ++row) {
    const TLineText s = lines.GetText(row);  // only spaces are looked for: either width is read as stored
    const int16_t* styles = lines.GetStyles(row);
    const int32_t len = int32_t(s.size());
    // The writer takes two spaces at once from the start of a run of
    // spaces, and the second one's mark with them: a mark at an odd
    // distance from its run's start is never seen. The start of the last
    // run looked up is kept, so a long run is walked once.
    int32_t lastSpace = -1, lastRunStart = 0;
    for (int32_t p = NextMark(styles, 0, len); p < len; p = NextMark(styles, p + 1, len)) {
      if (s[size_t(p)] == u' ') {
        int32_t start = p;
        while (start > 0 && s[size_t(start) - 1] == u' ') {
          if (start - 1 == lastSpace) {
            start = lastRunStart;
            break;
          }
          --start;
        }
        lastSpace = p;
        lastRunStart = start;
        if ((p - start) % 2 == 1) continue;
      }
      const int32_t g = styles[p];
      if (g > 0) {
        effect.Opens.push_back(g);
      } else if (!effect.Opens.empty()) {
        if (effect.Opens.back() == -g) effect.Opens.pop_back();
      } else {
        effect.Closes.push_back(-g);
      }
    }
  }
  return effect;
}

void ApplyMarks(const TMarkEffect& effect, std::vector<int32_t>& stack) {
  for (int32_t id : effect.Closes)
    if (!stack.empty() && stack.back() == id) stack.pop_back();
  stack.insert(stack.end(), effect.Opens.begin(), effect.Opens.end());
}

}  // namespace orvel
