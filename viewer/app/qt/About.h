#pragma once
// TfAbout: the about box. A window without frame or background that shows
// only the picture "about_en.png" of the program folder, with the release
// and version texts written on it, through its own per-pixel alpha: the
// rounded, soft edges of the picture blend with what lies beneath. A click
// or Escape closes it.
#include <QDialog>
#include <QImage>

namespace orvel {

class TfAbout : public QDialog {
  Q_OBJECT

 public:
  // Loads the picture; a missing or unreadable one throws EOrvelError.
  explicit TfAbout(QWidget* owner);

  // What the window shows: the picture with its texts, premultiplied.
  const QImage& GetImage() const { return FImage; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QImage FImage;
};

// The picture as premultiplied 32-bit pixels: each of red, green and blue
// becomes value * alpha / 255 rounded to the nearest integer (all three 0
// where alpha is 0), which is what a window with per-pixel alpha takes.
QImage PremultiplyAlpha(const QImage& picture);

// The about picture with its two texts, not yet premultiplied.
QImage DrawAboutPicture(const QImage& picture);

}  // namespace orvel
