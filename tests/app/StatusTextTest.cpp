#include <gtest/gtest.h>

#include "viewer/app/StatusText.h"

using namespace orvel;

TEST(StatusText, PanelOneNamesTheEncodingAndTheLanguage) {
  struct Case {
    TOVTextEncoding encoding;
    bool bigEndian;
    int codePage;
    std::u16string lang, text;
  } cases[] = {
      {teUtf8, false, 949, u"C++", u" UTF-8 \u00B7 C++"},
      {teUnicode, false, 949, u"HTML", u" UTF-16LE \u00B7 HTML"},
      {teUnicode, true, 949, u"", u" UTF-16BE"},
      {teAscii, false, 949, u"", u" CP949"},
      {teAscii, false, 1252, u"SQL", u" CP1252 \u00B7 SQL"},
  };
  for (const Case& c : cases) EXPECT_EQ(DocumentPanelText(c.encoding, c.bigEndian, c.codePage, c.lang), c.text);
}
