#pragma once
// TOVImageButton: a flat button drawn from a strip of up to four pictures of
// equal width (normal, hot, disabled, pressed), with an optional caption
// beside, above, below or over the picture, and an optional drop-down menu.
// Magenta (255, 0, 255) in the strip is transparent when Transparent is set.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "checker/ButtonGeometry.h"

class QMenu;

namespace orvel {

class TOVImageButton : public QWidget {
  Q_OBJECT
 public:
  explicit TOVImageButton(QWidget* parent = nullptr);

  const QImage& GetImage() const { return FImage; }
  void SetImage(const QImage& image);
  int32_t GetNumImages() const { return FNumImages; }
  // 1 to 4; other values are refused (false).
  bool SetNumImages(int32_t count);
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool v) {
    FTransparent = v;
    update();
  }
  bool GetDown() const { return FDown; }
  void SetDown(bool v) {
    FDown = v;
    update();
  }
  bool GetShowText() const { return FShowText; }
  void SetShowText(bool v);
  TOVBtnTextLayout GetLayout() const { return FLayout; }
  void SetLayout(TOVBtnTextLayout layout);
  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  const std::u16string& GetCaption() const { return FCaption; }
  void SetCaption(const std::u16string& caption);
  QMenu* GetDropDownMenu() const;
  void SetDropDownMenu(QMenu* menu);  // cleared when the menu goes away

  TOVBtnState GetState() const { return FState; }
  int32_t PictureWidth() const { return FImage.width() / FNumImages; }

  std::function<void(TOVImageButton* sender)> OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void AdjustSize();
  void SetState(TOVBtnState state);

  QImage FImage;
  int32_t FNumImages = 1;
  bool FTransparent = true, FDown = false, FShowText = false, FAutoSize = true;
  TOVBtnTextLayout FLayout = TOVBtnTextLayout::blTextRight;
  std::u16string FCaption;
  QPointer<QMenu> FDropDownMenu;
  TOVBtnState FState = bsNormal;
  bool FMouseInside = false;
  bool FPressing = false;
};

}  // namespace orvel
