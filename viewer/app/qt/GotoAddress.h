#pragma once
// TfGotoAddress: asks for a byte address in the hex view, in decimal or in
// hexadecimal after "0x" (also "x" or "$"), up to the file's size.
#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvel {

class TfGotoAddress : public QDialog {
  Q_OBJECT
 public:
  explicit TfGotoAddress(QWidget* parent = nullptr);

  // Shows the dialog modally; the address entered, or -1 when cancelled.
  int64_t Execute(uint64_t fileSize);
  void SetMaximum(uint64_t fileSize);
  // The Go button: closes with OK for an address up to the file size; a
  // text that is no number or an address beyond the size is reported and
  // the dialog stays open.
  void bGoClick();
  int64_t GetAddress() const { return FAddress; }

  QLabel* Label2;
  QLabel* Label1;
  QLineEdit* XPEdit1;
  QPushButton* bGo;

 private:
  uint64_t FMax = 0;
  int64_t FAddress = -1;
};

}  // namespace orvel
