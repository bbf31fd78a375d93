// Writes a PNG of the text viewer showing a file, for looking at the
// control as a reader would. Not a benchmark; built beside it.
//
// Usage: textview_shots FILE OUT.png [LANG] [bitmap|font] [wrap|nowrap] [WIDTHxHEIGHT]
#include <QApplication>
#include <QFont>
#include <cstdio>
#include <string>

#include "viewer/document/Ovstrings.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FILE OUT.png [LANG] [bitmap|font] [wrap|nowrap] [WxH]\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  const std::string lang = argc > 3 ? argv[3] : "";
  const bool bitmap = argc <= 4 || std::string(argv[4]) != "font";
  const bool wrap = argc > 5 && std::string(argv[5]) == "wrap";
  int w = 640, h = 400;
  if (argc > 6) std::sscanf(argv[6], "%dx%d", &w, &h);

  orvel::TOVSynTextViewer viewer;
  QFont font(QStringLiteral("NanumGothicCoding"));
  font.setPixelSize(15);
  viewer.setFont(font);
  viewer.resize(w, h);
  viewer.show();
  QApplication::processEvents();
  viewer.SetUseBitmapFont(bitmap);
  viewer.SetWordWrap(wrap);
  viewer.SetSynLang(std::u16string(lang.begin(), lang.end()));
  viewer.GetLines().LoadFromFile(argv[1]);
  viewer.SetSelStart({4, 2});
  viewer.SetSelEnd({6, 3});
  QApplication::processEvents();
  return viewer.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
