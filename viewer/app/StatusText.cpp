#include "viewer/app/StatusText.h"

namespace orvel {

std::u16string EncodingName(TOVTextEncoding Encoding, bool BigEndian, int CodePage) {
  switch (Encoding) {
    case teUnicode: return BigEndian ? u"UTF-16BE" : u"UTF-16LE";
    case teUtf8: return u"UTF-8";
    default: {
      const std::string number = std::to_string(CodePage);
      return u"CP" + std::u16string(number.begin(), number.end());
    }
  }
}

std::u16string DocumentPanelText(TOVTextEncoding Encoding, bool BigEndian, int CodePage, std::u16string_view Lang) {
  std::u16string text = u" " + EncodingName(Encoding, BigEndian, CodePage);
  if (!Lang.empty()) (text += u" \u00B7 ") += Lang;
  return text;
}

}  // namespace orvel
