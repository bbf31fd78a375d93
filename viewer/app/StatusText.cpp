#include "viewer/app/StatusText.h"

namespace orvel {

std::u16string EncodingName(TOVTextEncoding encoding, bool bigEndian, int codePage) {
  switch (encoding) {
    case teUnicode: return bigEndian ? u"UTF-16BE" : u"UTF-16LE";
    case teUtf8: return u"UTF-8";
    default: {
      const std::string number = std::to_string(codePage);
      return u"CP" + std::u16string(number.begin(), number.end());
    }
  }
}

std::u16string DocumentPanelText(TOVTextEncoding encoding, bool bigEndian, int codePage, std::u16string_view lang) {
  std::u16string text = u" " + EncodingName(encoding, bigEndian, codePage);
  if (!lang.empty()) (text += u" \u00B7 ") += lang;
  return text;
}

}  // namespace orvel
