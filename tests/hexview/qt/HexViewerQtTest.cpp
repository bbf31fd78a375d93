#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>
#include <fcntl.h>
#include <unistd.h>

#include "platform/CodePage.h"
#include "platform/qt/QtColor.h"
#include "support/TempDir.h"
#include "viewer/hexview/qt/Ovhexviewer.h"

namespace {

using orvel::TOVHexViewer;
using orvel::test::TempDir;

// rows rows of 16 bytes, each row different from its neighbours.
std::string Rows(int rows) {
  std::string s;
  for (int r = 0; r < rows; ++r)
    for (int j = 0; j < 16; ++j) s += char(j < 2 ? 'A' + (r >> (4 * j)) % 16 : 0x21 + (r * 7 + j) % 90);
  return s;
}

// A shown viewer with a fixed font, so that layouts are the same on every
// machine.
struct Viewer {
  explicit Viewer(int width = 700, int height = 300) {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(12);
    view.setFont(font);
    view.resize(width, height);
    view.show();
    QApplication::processEvents();
  }
  TOVHexViewer view;
};

// Pixels of the back buffer in a rectangle that differ from the background.
int Ink(const TOVHexViewer& v, const QRect& r) {
  const QImage& img = v.GetBitmap();
  const QRgb bg = orvel::ToQRgb(v.GetColor());
  int n = 0;
  for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), img.height() - 1); ++y)
    for (int x = std::max(r.left(), 0); x <= std::min(r.right(), img.width() - 1); ++x)
      if (img.pixel(x, y) != bg) ++n;
  return n;
}

QRect RowRect(const TOVHexViewer& v, int row, int x0, int x1) {
  return QRect(QPoint(x0, v.RowY(row)), QPoint(x1 - 1, v.RowY(row) + v.GetLineHeight() - 1));
}

void Key(TOVHexViewer& v, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(&v, &e);
}

TEST(HexViewer, DrawsOffsetBytesAndCharactersOfAShortFile) {
  TempDir dir;
  Viewer w;
  TOVHexViewer& v = w.view;
  int changes = 0;
  v.OnTopIndexChanged = [&](TOVHexViewer* sender) {
    EXPECT_EQ(sender, &v);
    ++changes;
  };
  EXPECT_EQ(v.GetTopIndex(), -1);
  v.SetFileName(dir.Write("17.bin", Rows(2).substr(0, 17)));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(v.GetRowCount(), 2);
  EXPECT_EQ(v.GetTopIndex(), 0);
  EXPECT_GT(v.GetPageRows(), 2);
  EXPECT_FALSE(v.verticalScrollBar()->isEnabled());

  const int hex = v.HexColumnX(), cell = v.CellWidth(), chars = v.CharColumnX();
  const int right = v.GetBitmap().width();
  // Row 0: offset, 16 cells and characters; row 1: one cell, one character;
  // row 2: nothing.
  EXPECT_GT(Ink(v, RowRect(v, 0, 0, hex)), 0);
  EXPECT_GT(Ink(v, RowRect(v, 0, hex + 15 * cell, hex + 16 * cell)), 0);
  EXPECT_GT(Ink(v, RowRect(v, 1, 0, hex)), 0);
  EXPECT_GT(Ink(v, RowRect(v, 1, hex, hex + cell)), 0);
  EXPECT_EQ(Ink(v, RowRect(v, 1, hex + cell, chars)), 0);
  EXPECT_GT(Ink(v, RowRect(v, 1, chars, chars + cell)), 0);
  EXPECT_EQ(Ink(v, RowRect(v, 1, chars + cell, right)), 0);
  EXPECT_EQ(Ink(v, QRect(0, v.RowY(2), right, v.GetBitmap().height() - v.RowY(2))), 0);

  // Any top row of a file that fits keeps row 0.
  v.SetTopIndex(1);
  EXPECT_EQ(v.GetTopIndex(), 0);
  Key(v, Qt::Key_End);
  EXPECT_EQ(v.GetTopIndex(), 0);

  // Closing shows the background only.
  v.CloseFile();
  QApplication::processEvents();
  EXPECT_EQ(v.GetTopIndex(), -1);
  EXPECT_EQ(v.GetFileName(), "");
  EXPECT_EQ(Ink(v, QRect(QPoint(0, 0), v.GetBitmap().size())), 0);
  EXPECT_EQ(changes, 4);  // open, two clamped moves, close
}

TEST(HexViewer, AnEmptyFileDrawsNothingAndDisablesTheBar) {
  TempDir dir;
  Viewer w;
  w.view.SetFileName(dir.Write("a.bin", Rows(40)));
  const int64_t reads = w.view.GetPager().GetReadCalls();
  w.view.SetFileName(dir.Write("empty.bin", ""));
  EXPECT_EQ(w.view.GetRowCount(), 0);
  EXPECT_EQ(w.view.GetPager().GetReadCalls(), reads);
  EXPECT_FALSE(w.view.verticalScrollBar()->isEnabled());
  EXPECT_EQ(Ink(w.view, QRect(QPoint(0, 0), w.view.GetBitmap().size())), 0);
}

TEST(HexViewer, AOneRowScrollReadsOneRowAndDrawsLikeAFreshPage) {
  TempDir dir;
  const std::string path = dir.Write("rows.bin", Rows(1000));
  Viewer w;
  TOVHexViewer& v = w.view;
  v.SetFileName(path);
  ASSERT_GT(v.GetPageRows(), 5);

  struct {
    int64_t to;
    int64_t rowsRead;
    int64_t rowsDrawn;
  } steps[] = {
      {1, 1, 2},                                           // one new row and the one above it
      {4, 3, 4},                                           // down 3: reads 3, draws 4
      {2, 2, 2},                                           // up 2: reads and draws 2
      {1, 1, 1}, {300, v.GetPageRows(), v.GetPageRows()},  // a jump rereads the page
  };
  for (const auto& s : steps) {
    const int64_t read = v.GetPager().GetRowsRead(), calls = v.GetPager().GetReadCalls();
    const int64_t drawn = v.GetRowsDrawn();
    v.SetTopIndex(s.to);
    EXPECT_EQ(v.GetTopIndex(), s.to);
    EXPECT_EQ(v.GetPager().GetRowsRead() - read, s.rowsRead) << s.to;
    EXPECT_EQ(v.GetPager().GetReadCalls() - calls, 1) << s.to;
    EXPECT_EQ(v.GetRowsDrawn() - drawn, s.rowsDrawn) << s.to;

    // The moved back buffer shows what a view drawn whole at that row shows
    // (the far end first, so that the fresh view rereads its whole page).
    Viewer fresh;
    fresh.view.SetFileName(path);
    fresh.view.SetTopIndex(999);
    fresh.view.SetTopIndex(s.to);
    EXPECT_TRUE(fresh.view.GetBitmap() == v.GetBitmap()) << s.to;
    EXPECT_EQ(v.verticalScrollBar()->value(), s.to);
  }
}

TEST(HexViewer, KeysWheelAndScrollBar) {
  TempDir dir;
  Viewer w;
  TOVHexViewer& v = w.view;
  v.SetFileName(dir.Write("rows.bin", Rows(500)));
  const int64_t page = v.GetPageRows(), last = v.GetRowCount() - page;
  std::vector<int> keys;
  v.OnKeyDown = [&](TOVHexViewer*, int key, Qt::KeyboardModifiers) { keys.push_back(key); };

  struct {
    int key;
    Qt::KeyboardModifiers mods;
    int64_t top;
  } steps[] = {
      {Qt::Key_Down, Qt::NoModifier, 1},         {Qt::Key_PageDown, Qt::NoModifier, 1 + page},
      {Qt::Key_Up, Qt::NoModifier, page},        {Qt::Key_PageUp, Qt::NoModifier, 0},
      {Qt::Key_PageUp, Qt::NoModifier, 0},       {Qt::Key_End, Qt::NoModifier, last},  // the last full page
      {Qt::Key_PageDown, Qt::NoModifier, last},  {Qt::Key_Down, Qt::NoModifier, last},
      {Qt::Key_Home, Qt::ControlModifier, last},  // with Ctrl the control leaves it to its owner
      {Qt::Key_Down, Qt::ShiftModifier, last},   {Qt::Key_Home, Qt::NoModifier, 0},
  };
  for (const auto& s : steps) {
    Key(v, s.key, s.mods);
    EXPECT_EQ(v.GetTopIndex(), s.top) << s.key;
  }
  EXPECT_EQ(keys.size(), std::size(steps));  // every key also reaches OnKeyDown

  // One wheel notch down scrolls three rows; up comes back.
  auto wheel = [&](int delta) {
    QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(v.viewport(), &e);
  };
  wheel(-120);
  EXPECT_EQ(v.GetTopIndex(), 3);
  wheel(-60);  // half a notch does nothing yet
  EXPECT_EQ(v.GetTopIndex(), 3);
  wheel(-60);
  EXPECT_EQ(v.GetTopIndex(), 6);
  wheel(120);
  EXPECT_EQ(v.GetTopIndex(), 3);

  // The bar: its range ends at the last full page; its steps are rows.
  QScrollBar* bar = v.verticalScrollBar();
  EXPECT_TRUE(bar->isEnabled());
  EXPECT_EQ(bar->maximum(), last);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(v.GetTopIndex(), 4);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(v.GetTopIndex(), 4 + page);
  bar->setValue(100);
  EXPECT_EQ(v.GetTopIndex(), 100);
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(v.GetTopIndex(), last);
  EXPECT_EQ(bar->value(), last);
}

TEST(HexViewer, HorizontalScrollShiftsEverythingByCharacters) {
  TempDir dir;
  Viewer w(250, 200);
  TOVHexViewer& v = w.view;
  v.SetFileName(dir.Write("rows.bin", Rows(50)));
  QScrollBar* bar = v.horizontalScrollBar();
  ASSERT_TRUE(bar->isEnabled());
  const int hex = v.HexColumnX();
  Key(v, Qt::Key_Right);
  Key(v, Qt::Key_Right);
  EXPECT_EQ(bar->value(), 2);
  const int shift = hex - v.HexColumnX();
  EXPECT_GT(shift, 0);
  Key(v, Qt::Key_Left);
  EXPECT_EQ(hex - v.HexColumnX(), shift / 2);

  // Wide enough for everything: no bar and nothing left shifted.
  v.resize(1200, 200);
  QApplication::processEvents();
  EXPECT_FALSE(bar->isEnabled());
  EXPECT_EQ(v.HexColumnX(), hex);
}

TEST(HexViewer, ResizingTallerRereadsThePageAtTheSameRow) {
  TempDir dir;
  Viewer w(700, 200);
  TOVHexViewer& v = w.view;
  v.SetFileName(dir.Write("rows.bin", Rows(300)));
  v.SetTopIndex(40);
  const int32_t rows = v.GetPageRows();
  const int64_t read = v.GetPager().GetRowsRead();
  v.resize(700, 400);
  QApplication::processEvents();
  EXPECT_GT(v.GetPageRows(), rows);
  EXPECT_EQ(v.GetPager().GetPageBufferSize(), int64_t(v.GetPageRows()) * 16);
  EXPECT_EQ(v.GetTopIndex(), 40);
  EXPECT_EQ(v.GetPager().GetRowsRead() - read, v.GetPageRows());
  EXPECT_GT(Ink(v, RowRect(v, v.GetPageRows() - 1, 0, v.HexColumnX())), 0);
}

TEST(HexViewer, DroppedFilesGoToOnDropFilesInOrder) {
  Viewer w;
  std::vector<std::string> got;
  TOVHexViewer* from = nullptr;
  w.view.OnDropFiles = [&](TOVHexViewer* sender, const std::vector<std::string>& names) {
    from = sender;
    got = names;
  };
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/b one.txt")),
                QUrl::fromLocalFile(QStringLiteral("/tmp/한글.bin")),
                QUrl(QStringLiteral("https://example.invalid/x")), QUrl::fromLocalFile(QStringLiteral("/tmp/a"))});
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.view.viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.view.viewport(), &drop);
  EXPECT_EQ(from, &w.view);
  EXPECT_EQ(got, (std::vector<std::string>{"/tmp/b one.txt", "/tmp/한글.bin", "/tmp/a"}));

  // A drop that names no local file is not handed on.
  from = nullptr;
  QMimeData remote;
  remote.setUrls({QUrl(QStringLiteral("https://example.invalid/x"))});
  QDropEvent none(QPointF(20, 20), Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.view.viewport(), &none);
  EXPECT_EQ(from, nullptr);

  // Without a handler a drop is accepted and nothing happens.
  w.view.OnDropFiles = nullptr;
  QDropEvent again(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.view.viewport(), &again);
}

TEST(HexViewer, FilesOfFourGigabytesGetAWiderOffsetColumnAndScrollToTheEnd) {
  TempDir dir;
  const std::string small = dir.Write("small.bin", Rows(100));
  const std::string big = dir.File("big.bin");
  {
    int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(uint64_t(4) << 30) + 33), 0);
    ::close(fd);
  }
  Viewer w;
  TOVHexViewer& v = w.view;
  v.SetFileName(small);
  const int narrow = v.HexColumnX();
  v.CloseFile();
  v.SetFileName(big);
  EXPECT_GT(v.HexColumnX(), narrow);
  EXPECT_EQ(v.GetFileSize(), (uint64_t(4) << 30) + 33);
  Key(v, Qt::Key_End);
  EXPECT_EQ(v.GetTopIndex(), v.GetRowCount() - v.GetPageRows());
  EXPECT_EQ(v.verticalScrollBar()->value(), v.verticalScrollBar()->maximum());
  // The last row (one byte at offset 100000020h) is drawn.
  EXPECT_GT(Ink(v, RowRect(v, v.GetPageRows() - 1, v.HexColumnX(), v.HexColumnX() + v.CellWidth())), 0);

  // A file that grows past 4 GiB while shown widens the column too.
  const int wide = v.HexColumnX();
  v.CloseFile();
  v.SetFileName(small);
  ASSERT_EQ(v.HexColumnX(), narrow);
  ASSERT_EQ(::truncate(small.c_str(), off_t(uint64_t(4) << 30) + 33), 0);
  Key(v, Qt::Key_End);  // the page read finds the new size
  EXPECT_EQ(v.GetFileSize(), (uint64_t(4) << 30) + 33);
  EXPECT_EQ(v.HexColumnX(), wide);
}

TEST(HexViewer, ColoursApplyToTheWholeView) {
  TempDir dir;
  Viewer w;
  w.view.SetFileName(dir.Write("rows.bin", Rows(5)));
  w.view.SetColor(orvel::FromQColor(QColor(0, 0, 128)));
  w.view.SetFontColor(orvel::FromQColor(QColor(255, 255, 0)));
  const QImage& img = w.view.GetBitmap();
  EXPECT_EQ(img.pixel(img.width() - 1, img.height() - 1), QColor(0, 0, 128).rgb());
  bool yellow = false;
  for (int y = 0; y < img.height() && !yellow; ++y)
    for (int x = 0; x < img.width() && !yellow; ++x) yellow = img.pixel(x, y) == QColor(255, 255, 0).rgb();
  EXPECT_TRUE(yellow);
}

}  // namespace
