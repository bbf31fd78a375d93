#pragma once
// TfGoto: asks for a row number (1 .. the viewer's row count; 0 also shows
// the first row). Letters typed into the field are ignored.
#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvel {

class TfGoto : public QDialog {
  Q_OBJECT
 public:
  explicit TfGoto(QWidget* parent = nullptr);

  // Shows the dialog modally; the number entered, or -1 when cancelled.
  int32_t Execute(int32_t maximum);
  // Prepares the range text without showing the dialog.
  void SetMaximum(int32_t maximum);
  // The Go button: closes with OK for a number within the range, else
  // tells the user "Invalid Value" and stays open.
  void Button1Click();
  // The number in the field, or -1.
  int32_t GetValue() const;

  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* Button1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int32_t FMax = 0;
};

}  // namespace orvel
