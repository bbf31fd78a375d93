#pragma once
// TOVHexViewer: shows a file as rows of 16 bytes, each row the offset, the
// bytes as hexadecimal pairs and the same bytes as characters in the ANSI
// code page. Only the visible rows are held (THexPager); everything is drawn
// into a back buffer that is copied to the window, and a scroll by less than
// a page moves the buffer and reads and draws only the new rows.
#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/qt/ViewerFrame.h"
#include "viewer/hexview/HexPager.h"

namespace orvel {

class TOVHexViewer : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TOVHexViewer(QWidget* parent = nullptr);
  ~TOVHexViewer() override;

  // Opens a file for display at its first row; a name under which no file
  // exists is ignored.
  void SetFileName(const std::string& name);
  const std::string& GetFileName() const { return FPager.GetFileName(); }
  // Back to no file: an empty view.
  void CloseFile();

  int64_t GetTopIndex() const { return FPager.GetTopIndex(); }
  // Scrolls so that row is at the top (clamped to the file).
  void SetTopIndex(int64_t row);
  int64_t GetRowCount() const { return FPager.GetRowCount(); }
  int32_t GetPageRows() const { return FPager.GetPageRows(); }
  uint64_t GetFileSize() const { return FPager.GetFileSize(); }

  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle style);
  TColor GetColor() const { return FColor; }
  void SetColor(TColor background);
  TColor GetFontColor() const { return FFontColor; }
  void SetFontColor(TColor text);
  int32_t GetWheelLines() const { return FWheelLines; }
  void SetWheelLines(int32_t lines) { FWheelLines = lines; }

  // The back buffer, as last drawn.
  const QImage& GetBitmap() const { return FBitmap; }
  // What the view has cost so far: file reads and rows read (the pager's
  // counters) and rows drawn.
  const THexPager& GetPager() const { return FPager; }
  int64_t GetRowsDrawn() const { return FRowsDrawn; }
  // Pixel geometry of the layout, for hit tests and tests.
  int32_t GetLineHeight() const { return FLineHeight; }
  int32_t RowY(int32_t pageRow) const;
  int32_t HexColumnX() const;
  int32_t CharColumnX() const;
  int32_t CellWidth() const { return FCellWidth; }

  std::function<void(TOVHexViewer*)> OnTopIndexChanged;
  std::function<void(TOVHexViewer*, const std::vector<std::string>&)> OnDropFiles;
  std::function<void(TOVHexViewer*)> OnDblClick;
  // Every key press, after the control's own handling (key is a Qt::Key).
  std::function<void(TOVHexViewer*, int key, Qt::KeyboardModifiers)> OnKeyDown;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void dragEnterEvent(QDragEnterEvent*) override;
  void dragMoveEvent(QDragMoveEvent*) override;
  void dropEvent(QDropEvent*) override;
  void scrollContentsBy(int, int) override {}

 private:
  enum class TVScroll { LineUp, LineDown, PageUp, PageDown };

  void SetPageRow();
  void SetPageBufferSize(int32_t rows);
  void ReloadPage();
  // After a page read that found the file's size changed: the offset column
  // and the scroll bars follow. False when the size was the same.
  bool TakeResize();
  void UpdateScrollBar(TScrollBars which);
  void UpdateMetrics();
  void DrawScreen();
  void DrawLines(QPainter& painter, int32_t first, int32_t count);
  void FillRows(int32_t y, int32_t bottom);
  void MoveBitmapRows(int32_t fromY, int32_t toY, int32_t height);
  void VerticalRequest(TVScroll request);
  void VerticalBarAction(int action);
  void VerticalBarChanged(int value);
  void HorizontalBarChanged(int value);
  void SetHScrollPos(int32_t pos);
  void FireTopIndexChanged();

  THexPager FPager;
  QImage FBitmap;
  int32_t FTopMargin = 4;
  int32_t FLeftMargin = 4;
  int32_t FLineSpace = 2;
  int32_t FLineHeight = 12;
  int32_t FAscent = 10;
  int32_t FCharWidth = 7;     // "A"
  int32_t FCellWidth = 21;    // "AA "
  int32_t FOffsetWidth = 77;  // "00000000h: " with the file's digits
  int32_t FHOffset = 0;
  int32_t FHScrollPos = 0;
  bool FHScrollActive = false;
  int32_t FWheelLines = 3;
  int32_t FWheelRest = 0;  // wheel angle not yet turned into notches
  bool FSettingBars = false;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  TColor FColor = kWhite;
  TColor FFontColor = kBlack;
  int64_t FRowsDrawn = 0;
};

}  // namespace orvel
