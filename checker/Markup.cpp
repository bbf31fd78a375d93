#include "checker/Markup.h"

#include "platform/Compare.h"
#include "platform/HexDigit.h"

namespace orvel {
namespace {

bool At(std::u16string_view line, size_t pos, std::u16string_view tag) {
  return line.size() - pos >= tag.size() && EqualsIgnoreCase(line.substr(pos, tag.size()), tag);
}

size_t CharLength(std::u16string_view line, size_t pos) {
  const char16_t c = line[pos];
  if (c >= 0xD800 && c <= 0xDBFF && pos + 1 < line.size() && line[pos + 1] >= 0xDC00 && line[pos + 1] <= 0xDFFF)
    return 2;
  return 1;
}

}  // namespace

TMark ReadMark(std::u16string_view line, size_t pos) {
  if (line[pos] != u'<') return {TMarkKind::Text, CharLength(line, pos), 0};
  static const struct {
    std::u16string_view tag;
    TMarkKind kind;
  } kTags[] = {{u"<b>", TMarkKind::BoldOn},     {u"</b>", TMarkKind::BoldOff},    {u"<i>", TMarkKind::ItalicOn},
               {u"</i>", TMarkKind::ItalicOff}, {u"<u>", TMarkKind::UnderlineOn}, {u"</u>", TMarkKind::UnderlineOff},
               {u"</c>", TMarkKind::ColorOff}};
  for (const auto& t : kTags)
    if (At(line, pos, t.tag)) return {t.kind, t.tag.size(), 0};
  if (!At(line, pos, u"<c")) return {TMarkKind::Text, 1, 0};
  if (pos + 8 >= line.size() || line[pos + 8] != u'>') return {TMarkKind::Skip, 1, 0};
  uint32_t rgb = 0;
  for (size_t k = pos + 2; k < pos + 8; ++k) {
    const int d = HexDigitValue(line[k]);
    if (d < 0) return {TMarkKind::Text, 1, 0};  // not a colour: the "<" is ordinary text
    rgb = rgb << 4 | uint32_t(d);
  }
  return {TMarkKind::ColorOn, 9, rgb};
}

void WalkMarkup(std::u16string_view line, TMarkState& state, bool obeyColors,
                const std::function<void(std::u16string_view ch, const TMarkState&)>& onChar) {
  size_t pos = 0;
  while (pos < line.size()) {
    const TMark mark = ReadMark(line, pos);
    switch (mark.Kind) {
      case TMarkKind::Text: onChar(line.substr(pos, mark.Length), state); break;
      case TMarkKind::BoldOn: state.Bold = true; break;
      case TMarkKind::BoldOff: state.Bold = false; break;
      case TMarkKind::ItalicOn: state.Italic = true; break;
      case TMarkKind::ItalicOff: state.Italic = false; break;
      case TMarkKind::UnderlineOn: state.Underline = true; break;
      case TMarkKind::UnderlineOff: state.Underline = false; break;
      case TMarkKind::ColorOn:
        state.Saved = state.Color;
        state.HasSaved = true;
        if (obeyColors) state.Color = mark.Rgb;
        break;
      case TMarkKind::ColorOff:
        if (obeyColors && state.HasSaved) state.Color = state.Saved;
        break;
      case TMarkKind::Skip: break;
    }
    pos += mark.Length;
  }
}

std::u16string GetTextOnly(std::u16string_view text) {
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == u'<') {
      const size_t close = text.find(u'>', i);
      i = close == std::u16string_view::npos ? i + 1 : close + 1;
    } else if (At(text, i, u"&lt;")) {
      out.push_back(u'<');
      i += 4;
    } else if (At(text, i, u"&gt;")) {
      out.push_back(u'>');
      i += 4;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

TTextExtent MeasureLines(const std::vector<std::u16string>& lines, int32_t lineSpace,
                         const std::function<TSize32(std::u16string_view line)>& lineExtent) {
  TTextExtent extent;
  for (size_t i = 0; i < lines.size(); ++i) {
    const TSize32 size = lineExtent(lines[i]);
    if (i == 0) {
      extent.LineHeight = size.Height;
      extent.Height = size.Height;
    } else {
      extent.Height += lineSpace + extent.LineHeight;
    }
    if (size.Width > extent.Width) extent.Width = size.Width;
  }
  return extent;
}

int32_t LayoutTop(TTextLayout layout, int32_t rectTop, int32_t rectBottom, int32_t textHeight) {
  switch (layout) {
    case TTextLayout::tlCenter: return rectTop + (rectBottom - rectTop - textHeight) / 2;
    case TTextLayout::tlBottom: return rectBottom - textHeight;
    case TTextLayout::tlTop: break;
  }
  return rectTop;
}

int32_t AlignLeft(TAlignment alignment, int32_t rectLeft, int32_t labelWidth, int32_t lineWidth) {
  switch (alignment) {
    case TAlignment::taRightJustify: return labelWidth - lineWidth;
    case TAlignment::taCenter: return (labelWidth - lineWidth) / 2;
    case TAlignment::taLeftJustify: break;
  }
  return rectLeft;
}

void BlendShadow(uint32_t* comp, int compStride, const uint32_t* mask, int maskStride, int width, int height) {
  constexpr uint32_t kMagenta = 0xFF00FF;
  constexpr int kRadius = 1;  // 3 * 0.5, truncated
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int r = 0, g = 0, b = 0, n = 0;
      for (int dy = -kRadius; dy <= kRadius; ++dy) {
        for (int dx = -kRadius; dx <= kRadius; ++dx) {
          const int px = x + dx, py = y + dy;
          if (px < 0 || py < 0 || px >= width || py >= height) continue;
          uint32_t p = mask[py * maskStride + px] & 0xFFFFFF;
          if (p == kMagenta) p = comp[py * compStride + px];
          r += (p >> 16) & 0xFF;
          g += (p >> 8) & 0xFF;
          b += p & 0xFF;
          ++n;
        }
      }
      r /= n;
      g /= n;
      b /= n;
      if (r == 255 && g == 255 && b == 255) continue;
      uint32_t& old = comp[y * compStride + x];
      const int oldR = (old >> 16) & 0xFF, oldG = (old >> 8) & 0xFF, oldB = old & 0xFF;
      const int newR = oldR * 60 / 100 + r * 40 / 100;
      const int newG = oldG * 60 / 100 + g * 40 / 100;
      const int newB = oldB * 60 / 100 + b * 40 / 100;
      old = (old & 0xFF000000u) | uint32_t(newR) << 16 | uint32_t(newG) << 8 | uint32_t(newB);
    }
  }
}

}  // namespace orvel
