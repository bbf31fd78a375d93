#pragma once
// TOVButtonBar: a status-bar-like strip of clickable items, each a header and
// a text ("header=text"), with dividers, a sizing grip, and an optional
// tiled background picture.
#include <QColor>
#include <QCursor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace orvel {

class TOVButtonBar : public QWidget {
  Q_OBJECT
 public:
  explicit TOVButtonBar(QWidget* parent = nullptr);

  // Items as "header=text" lines.
  const std::vector<std::u16string>& GetItems() const { return FItems; }
  void SetItems(const std::vector<std::u16string>& items);
  int32_t Count() const { return int32_t(FItems.size()); }
  std::u16string GetHeader(int32_t index) const;
  std::u16string GetText(int32_t index) const;
  QRect ItemRect(int32_t index) const;

  QColor GetHeadColor() const { return FHeadColor; }
  void SetHeadColor(const QColor& c) {
    FHeadColor = c;
    update();
  }
  QColor GetHotColor() const { return FHotColor; }
  void SetHotColor(const QColor& c) {
    FHotColor = c;
    update();
  }
  QColor GetColor() const { return FColor; }
  void SetColor(const QColor& c) {
    FColor = c;
    update();
  }
  bool GetSizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool v) {
    FSizeGrip = v;
    update();
  }
  bool GetShowDivier() const { return FShowDivier; }
  void SetShowDivier(bool v) {
    FShowDivier = v;
    update();
  }
  bool GetDrawDefBack() const { return FDrawDefBack; }
  void SetDrawDefBack(bool v) {
    FDrawDefBack = v;
    update();
  }
  bool GetDrawHeader() const { return FDrawHeader; }
  void SetDrawHeader(bool v) {
    FDrawHeader = v;
    update();
  }
  const QImage& GetBackImage() const { return FBackImage; }
  void SetBackImage(const QImage& image) {
    FBackImage = image;
    update();
  }
  const QImage& GetDividerImage() const { return FDividerImage; }
  void SetDividerImage(const QImage& image) {
    FDividerImage = image;
    update();
  }

  int32_t GetHotItem() const { return FHotItem; }
  int32_t GetDownItem() const { return FDownItem; }

  std::function<void(TOVButtonBar* sender)> OnItemsChange;
  std::function<void(TOVButtonBar* sender, int32_t index)> OnClick;
  std::function<void(TOVButtonBar* sender, QPainter& canvas, const QRect& rect)> OnDrawBackground;
  std::function<void(TOVButtonBar* sender, QPainter& canvas, int32_t index, const QRect& rect, bool hot, bool down)>
      OnDrawItem;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int32_t ItemAt(int x) const;
  bool InGrip(int x) const { return FSizeGrip && x >= width() - 20; }
  void TileBackImage(QPainter& p, const QRect& area) const;
  void DrawItem(QPainter& p, int32_t index);
  void DrawGrip(QPainter& p);

  std::vector<std::u16string> FItems;
  QColor FHeadColor = Qt::blue;
  QColor FHotColor = Qt::red;
  QColor FColor;
  bool FSizeGrip = true, FShowDivier = true, FDrawDefBack = true, FDrawHeader = true;
  QImage FBackImage, FDividerImage;
  int32_t FHotItem = -1, FDownItem = -1;
  bool FGripCursor = false;
  QCursor FOldCursor;
};

}  // namespace orvel
