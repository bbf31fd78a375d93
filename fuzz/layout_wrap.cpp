// The text view's layout and wrapping with any settings (tab widths up to
// 65535, negative margins, huge line spaces, windows of no size or of any
// size, glyphs of no width): every character of every line lies on exactly
// one display row, in order; positions map between lines and rows both
// ways; the top row stays on a row.
#include "fuzz/FuzzSupport.h"
#include "platform/CodePage.h"
#include "viewer/textview/TextLayout.h"

using namespace orvel;

namespace {

class TLines : public ILineSource {
 public:
  std::vector<std::u16string> Texts;
  int32_t Count() const override { return int32_t(Texts.size()); }
  std::u16string_view Line(int32_t i) const override { return Texts[size_t(i)]; }
  const int16_t* Styles(int32_t) const override { return nullptr; }
};

class TMeasurer : public ITextMeasurer {
 public:
  int32_t Width = 7, Wide = 14, Height = 15;
  int32_t CharWidth(char16_t c) override { return c >= 0xAC00 && c <= 0xD7A3 ? Wide : Width; }
  int32_t TextExtent(std::u16string_view text) override {
    int64_t w = 0;
    for (char16_t c : text) w += CharWidth(c);
    return int32_t(std::min<int64_t>(w, INT32_MAX));
  }
  int32_t TextHeight(std::u16string_view) override { return Height; }
};

// Lines of UTF-16LE units, LF between them; the units 0 to 7 stand for
// characters of their own widths (tab, Hangul, surrogates, wide space).
std::vector<std::u16string> LinesOf(std::string_view bytes) {
  static const char16_t kSpecial[] = {u'\t', u' ', u'a', u'\uD55C', 0xD83D, 0xDE00, u'\u3000', u'\0'};
  std::vector<std::u16string> lines(1);
  for (size_t i = 0; i + 1 < bytes.size() && lines.size() < 2000; i += 2) {
    const uint8_t lo = uint8_t(bytes[i]), hi = uint8_t(bytes[i + 1]);
    if (hi == 0 && lo == '\n') lines.emplace_back();
    else lines.back() += hi == 0 && lo < 8 ? kSpecial[lo] : char16_t(lo | hi << 8);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool codePage = SetAnsiCodePage(949);
  ORVEL_FUZZ_CHECK(codePage);
  fuzz::TBytes in(data, size);
  TLines lines;
  TMeasurer measurer;
  TOVTextLayout layout(lines, measurer);
  const uint8_t switches = in.Byte();
  layout.Options.WordWrap = switches & 1;
  layout.Options.UseBitmapFont = switches & 2;
  layout.Options.ShowLineNum = switches & 4;
  layout.Options.TabWidth = in.Word();
  layout.Options.LeftMargin = int16_t(in.Word());
  layout.Options.TopMargin = in.Word();
  layout.Options.LineSpace = in.Word();
  measurer.Width = in.Byte() % 40;
  measurer.Wide = in.Byte() % 80;
  measurer.Height = in.Byte();
  // Client sizes from none to far more than any screen.
  const int32_t width = (switches & 8) ? int32_t(in.Word()) << 12 : int32_t(in.Word() % 2000) - 100;
  const int32_t height = int32_t(in.Word()) - 100;
  lines.Texts = LinesOf(in.Rest());

  layout.SetClientSize(width, height);
  layout.SetLineHeight();
  if (layout.Options.WordWrap) layout.MakeWrapedLines();
  else layout.UseLinesAsRows();
  layout.GetMaxStrWidth();
  layout.GetGutterWidth();

  if (layout.Options.WordWrap) {
    const std::vector<TOVWrapedLine>& rows = layout.WrapedLines();
    ORVEL_FUZZ_CHECK(layout.RowCount == int32_t(rows.size()));
    size_t r = 0;
    for (int32_t line = 0; line < lines.Count(); ++line) {
      const int32_t len = int32_t(lines.Texts[size_t(line)].size());
      int32_t at = 0;
      do {
        ORVEL_FUZZ_CHECK(r < rows.size() && rows[r].Line == line && rows[r].Start == at);
        // Only an empty line, or a line whose first character alone is
        // wider than the row, has an empty row (its first).
        ORVEL_FUZZ_CHECK(rows[r].Length > 0 || len == 0 ||
                         (at == 0 && r + 1 < rows.size() && rows[r + 1].Line == line && rows[r + 1].Start == 0));
        ORVEL_FUZZ_CHECK(layout.WrapedToOrigin({0, int32_t(r)}) == (TPoint{at, line}));
        // A column where one row ends and the next begins is the end of the
        // first of them.
        const TPoint wrapped = layout.OriginToWraped({at, line});
        ORVEL_FUZZ_CHECK(
            wrapped == (TPoint{0, int32_t(r)}) ||
            (r > 0 && rows[r - 1].Line == line && wrapped == (TPoint{rows[r - 1].Length, int32_t(r) - 1})));
        at += rows[r].Length;
        ++r;
      } while (at < len);
      ORVEL_FUZZ_CHECK(at == len);
    }
    ORVEL_FUZZ_CHECK(r == rows.size());
  } else {
    ORVEL_FUZZ_CHECK(layout.RowCount == lines.Count());
  }
  for (int32_t ask : {INT32_MIN, -1, 0, 1, layout.RowCount - 1, layout.RowCount, layout.RowCount + 5, INT32_MAX}) {
    const int32_t top = layout.ClampTopIndex(ask);
    ORVEL_FUZZ_CHECK(top >= 0 && (top < layout.RowCount || top == 0));
  }
  const TScrollRange v = layout.VScrollRange(), h = layout.HScrollRange();
  ORVEL_FUZZ_CHECK(v.Max >= 0 && h.Max >= 0);
  return 0;
}
