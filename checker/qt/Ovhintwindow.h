#pragma once
// Hint windows that measure and draw wide text. A control hands a
// TOVHintData with its text to the hint request (ProcessCMHintShowMsg); the
// hint window draws that text, never a single-byte copy of it.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <string>

namespace orvel {

struct TOVHintData {
  std::u16string Text;
};

// Which hint window the application shows: the plain one, one of ours, or
// one of its own that a control must leave alone.
enum class THintWindowClass { Plain, OVCustom, Other };

// The hint request a control answers (what the platform calls THintInfo).
struct THintInfo {
  THintWindowClass HintWindowClass = THintWindowClass::Plain;
  std::string HintStr;  // single-byte form: only says that there is a hint
  const TOVHintData* HintData = nullptr;
  QPoint HintPos;  // screen position of the window's top-left
  int HintMaxWidth = 300;
};

class TOVCustomHintWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TOVCustomHintWindow(QWidget* parent = nullptr);

  const std::u16string& GetCaption() const { return FWideCaption; }
  void SetCaption(const std::u16string& caption);
  bool IsActivating() const { return FActivating; }
  // Hides the window after ms, replacing an earlier request.
  void HideAfter(int ms);

  // The size the wide text of data needs; the single-byte hint is ignored.
  virtual QRect CalcHintRect(int maxWidth, const std::string& hint, const TOVHintData* data);
  virtual void ActivateHint(const QRect& rect, const std::string& hint);
  virtual void ActivateHintData(const QRect& rect, const std::string& hint, const TOVHintData* data);
  // The text measured word-wrapped within maxWidth, 6 wider and 2 taller.
  QRect CalcWideHintRect(int maxWidth, const std::u16string& text) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Places the window at rect (screen coordinates) and shows it.
  void PlaceAndShow(const QRect& rect);

  bool FActivating = false;
  bool FBlockPaint = false;
  std::u16string FWideCaption;

 private:
  QTimer* FHideTimer;
};

class TOVHintWindow : public TOVCustomHintWindow {
  Q_OBJECT
 public:
  using TOVCustomHintWindow::ActivateHint;
  using TOVCustomHintWindow::ActivateHintData;
  using TOVCustomHintWindow::CalcHintRect;
  using TOVCustomHintWindow::TOVCustomHintWindow;

  void ActivateHint(const QRect& rect, const std::u16string& hint);
  void ActivateHintData(const QRect& rect, const std::u16string& hint, const TOVHintData* data);
  QRect CalcHintRect(int maxWidth, const std::u16string& hint, const TOVHintData* data);
};

// Answers a hint request for a control with wide text: a plain hint window
// becomes ours; one of the application's own is left untouched (false).
bool ProcessCMHintShowMsg(THintInfo& info, TOVHintData* data);

// Shows the hint a request describes in the shared hint window (ours, or a
// plain tool tip for another class) and hides it after a few seconds.
void ShowHint(const THintInfo& info);
void HideHint();
// The shared hint window while one is shown, else null.
TOVCustomHintWindow* ShownHintWindow();

}  // namespace orvel
