// The walk of HTML pages: tags, attributes, entities and comments in the
// styles of the "HTML" language, and script, style and server-language
// blocks handed to the plain walk of "JS", "CSS" and the page's own
// language.
#include "platform/Compare.h"
#include "viewer/highlight/CharScan.h"
#include "viewer/highlight/Ovsynhighlighter.h"

namespace orvel {
namespace {

bool StartsAtIgnoringCase(std::u16string_view line, int32_t col, std::u16string_view text) {
  return line.size() - size_t(col) >= text.size() && EqualsIgnoreCase(line.substr(size_t(col), text.size()), text);
}

// The same for a lower-case ASCII text such as "<script".
bool StartsAtIgnoringAsciiCase(std::u16string_view line, int32_t col, std::u16string_view lower) {
  if (line.size() - size_t(col) < lower.size()) return false;
  for (size_t i = 0; i < lower.size(); ++i) {
    char16_t c = line[size_t(col) + i];
    if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    if (c != lower[i]) return false;
  }
  return true;
}

constexpr int32_t kUnbounded = INT32_MAX - 1;

}  // namespace

void TOVSynHighlighter::ParseHTML(const char16_t* lang, const char16_t*, int32_t& col, int32_t& row) {
  const int32_t hs = SlotOf(u"HTML");
  if (hs < 0) return;
  const TOVSynLangSyntax& html = *FSyntax[hs];
  const int32_t hbase = hs * kStylesPerLang;
  const int32_t tagID = hbase + ssItem0;
  const int32_t entityID = hbase + ssItem0 + 2;
  const std::u16string_view braceS = hs != 0 ? std::u16string_view(FSyntax[0]->LangBraceS) : std::u16string_view();
  const std::u16string braceE = FSyntax[0]->LangBraceE;
  const char16_t braceFirst = braceS.empty() ? 0 : FoldChar(braceS[0]);
  auto mayBegin = [braceFirst](char16_t ch) {
    if (ch == u'<' || ch == u'>' || ch == u'&') return true;
    if (!braceFirst) return false;
    return (ch < 0x80 ? (ch >= u'A' && ch <= u'Z' ? char16_t(ch + 32) : ch) : FoldChar(ch)) == braceFirst;
  };
  bool valuePending = false;

  // An embedded block walked by ParseText; the walk always moves on, even
  // when the language could not be given a slot.
  auto embedded = [&](const char16_t* blockLang, const char16_t* endText) {
    const int32_t r0 = row, c0 = col;
    ParseText(blockLang, endText, col, row);
    if (row == r0 && col == c0) ++col;
  };

  while (!AtEnd(row, col)) {
    std::u16string_view line = Line(row);
    const int32_t len = int32_t(line.size());
    if (col >= len) {
      row = NextRow(row);
      col = 0;
      continue;
    }
    // Text between tags: nothing to do up to the next character that may
    // begin something.
    if (braceFirst == 0 || braceFirst == u'<') col = FindFirstOf(line.data(), col, len, u'<', u'>', u'&');
    while (col < len && !mayBegin(line[size_t(col)])) ++col;
    if (col == len) continue;
    const char16_t c = line[size_t(col)];
    if (braceFirst && StartsAtIgnoringCase(line, col, braceS)) {
      embedded(lang, braceE.c_str());
      continue;
    }
    if (c == u'<') {
      if (StartsAtIgnoringAsciiCase(line, col, u"<script")) {
        AddLang(u"JS");
        embedded(u"JS", u"</script>");
        continue;
      }
      if (StartsAtIgnoringAsciiCase(line, col, u"<style")) {
        AddLang(u"CSS");
        embedded(u"CSS", u"</style>");
        continue;
      }
      if (line.substr(size_t(col)).starts_with(u"<!--")) {
        ParseBlockComment(hs, u"-->", col, row);
        ++col;
        continue;
      }
      if (col + 1 < len && line[size_t(col) + 1] == u'/') {
        // A closing tag, "<" to ">" on one line.
        int32_t i = RunUntil(line, col, kMaxTokenLength, u'>', u'>', u'>');
        if (col + i < len && line[size_t(col + i)] == u'>' && i + 1 <= kMaxTokenLength) {
          if (int32_t t = html.GetStyleIDOf(line.data() + col, size_t(i + 1), 0)) {
            Mark(row, col, hbase + t);
            Mark(row, col + i, -(hbase + t));
            col += i + 1;
            continue;
          }
          Mark(row, col, -hbase);
          Mark(row, col + i, -hbase);
        }
        ++col;
        continue;
      }
      // An opening tag: "<" and the name, looked up as one token.
      int32_t i = RunUntil(line, col, kMaxTokenLength, u' ', u'>', u'>');
      int32_t t = i <= kMaxTokenLength ? html.GetStyleIDOf(line.data() + col, size_t(i), 0) : 0;
      if (t == 0) {
        Mark(row, col, -tagID);
        ++col;
        continue;
      }
      Mark(row, col, tagID);
      if (col + i >= len) {
        Mark(row, col + i - 1, -tagID);
        col += i;
      } else {
        Mark(row, col + i, -tagID);
        const bool closed = line[size_t(col + i)] == u'>';
        col += i + 1;
        if (closed) continue;
      }
      // The attribute part, which may run over several lines; it ends with
      // col on the tag's ">", which the main walk then marks.
      const int32_t count = int32_t(FText.size());
      while (row <= count - 1) {
        line = Line(row);
        const int32_t n = int32_t(line.size());
        if (col >= n) {
          ++row;
          col = 0;
          continue;
        }
        const char16_t a = line[size_t(col)];
        if (a == u'>') break;
        if (a == u'"' || a == u'\'') {
          ParseString(hs, a == u'"' ? 1 : 2, col, row);
          ++col;
          valuePending = false;
        } else if (a == u'=') {
          ++col;
          while (col < n && line[size_t(col)] == u' ') ++col;
          valuePending = true;
        } else if (a == u' ') {
          ++col;
          valuePending = false;
        } else {
          int32_t w = RunUntil(line, col, kUnbounded, u'=', u' ', u'>');
          if (w <= kMaxTokenLength) {
            if (valuePending) {
              Mark(row, col, hbase + ssHTMLValue);
              Mark(row, col + w - 1, -(hbase + ssHTMLValue));
            } else if (int32_t id = html.GetStyleIDOf(line.data() + col, size_t(w), 0)) {
              Mark(row, col, hbase + id);
              Mark(row, col + w - 1, -(hbase + id));
            }
          }
          col += w;
          valuePending = false;
        }
      }
      continue;
    }
    if (c == u'>') {
      Mark(row, col, -tagID);
      ++col;
      continue;
    }
    if (c == u'&') {
      int32_t i = RunUntil(line, col, kMaxTokenLength, u' ', u';', u';');
      if (col + i < len && line[size_t(col + i)] == u';' && i + 1 <= kMaxTokenLength &&
          html.GroupHolds(2, line.data() + col, size_t(i + 1))) {
        Mark(row, col, entityID);
        Mark(row, col + i, -entityID);
        col += i + 1;
        continue;
      }
    }
    ++col;
  }
}

}  // namespace orvel
