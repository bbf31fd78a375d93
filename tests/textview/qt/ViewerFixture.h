#pragma once
// The fixture of the viewer's widget tests: a viewer on a program folder of
// its own (a test language, the build's fonts), and helpers that load text,
// read the back buffer and send mouse and key events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUrl>
#include <filesystem>

#include "platform/ProgramFolder.h"
#include "support/FakePlatformUI.h"
#include "support/TempDir.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/highlight/Ovsynhighlighter.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel::test {

// A language of our own: block comments /* */ in green on light yellow,
// line numbers in blue on grey.
constexpr const char* kTestSyn = "Delimiters= ;,()\nBlockComment1S=/*\nBlockComment1E=*/\n";
constexpr const char* kTestSty = "Normal=#000000,#FFFFFF\nComment=#008000,#FFFFE0\nLineNum=#0000FF,#C0C0C0\n";

inline QRgb Rgb(TColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

class Viewer : public ::testing::Test {
 protected:
  // The program folder of the build (bin/ beside tests/), for its fonts.
  static std::string BinDir() {
    const char* bin = std::getenv("ORVEL_BIN_DIR");
    return bin ? std::string(bin) : DirName(ProgramFolder()) + "/bin";
  }
  void SetUp() override {
    dir.Write("syntax/Test.syn", kTestSyn);
    dir.Write("syntax/Test.sty", kTestSty);
    savedFolder = ProgramFolder();
    std::filesystem::create_directory_symlink(BinDir() + "/Fonts", dir.File("Fonts"));
    SetProgramFolder(dir.Path());
    v = std::make_unique<TOVSynTextViewer>();
    v->resize(420, 320);
    v->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    v.reset();
    SetProgramFolder(savedFolder);
  }

  void Load(const std::vector<std::u16string>& lines) {
    TOVSynStringList& l = v->GetLines();
    l.BeginUpdate();
    l.Clear();
    for (const auto& s : lines) l.Add(s);
    l.EndUpdate();
  }
  static std::vector<std::u16string> Numbered(int n) {
    std::vector<std::u16string> lines;
    for (int i = 0; i < n; ++i) {
      const std::string number = std::to_string(i);
      lines.push_back(u"line " + std::u16string(number.begin(), number.end()));
    }
    return lines;
  }
  QRgb Pixel(int x, int y) const { return v->BackBuffer().pixel(x * v->PixelScale(), y * v->PixelScale()); }
  // Bitmap mode: the middle of cell `cell` of display row `row` on screen.
  int X(int cell) const { return v->GetGutterWidth() + 8 * cell + 4; }
  int Y(int row) const { return v->GetTopMargin() + 18 * row + 8; }

  void Mouse(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent ev(type, QPointF(x, y), v->viewport()->mapToGlobal(QPointF(x, y)), button, held, mods);
    QApplication::sendEvent(v->viewport(), &ev);
  }
  void Drag(int x0, int y0, int x1, int y1, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonPress, x0, y0, Qt::LeftButton, Qt::LeftButton, mods);
    Mouse(QEvent::MouseMove, x1, y1, Qt::NoButton, Qt::LeftButton, mods);
    Mouse(QEvent::MouseButtonRelease, x1, y1, Qt::LeftButton, Qt::NoButton, mods);
  }
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent ev(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(v.get(), &ev);
  }
  // The x range [first, last + 1) of row y's pixels in colour c.
  std::pair<int, int> Span(int y, QRgb c) const {
    int first = -1, last = -1;
    for (int x = 0; x < v->viewport()->width(); ++x)
      if (Pixel(x, y) == c) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last + 1};
  }

  test::ScopedFakeUI ui;
  test::TempDir dir;
  std::string savedFolder;
  std::unique_ptr<TOVSynTextViewer> v;
};

}  // namespace orvel::test
