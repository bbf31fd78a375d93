#pragma once
// TfEditWith: the dialog in which one external editor is entered, as a
// display name and the program that opens a file. Used by the Options
// dialog to add and edit the editors of File > Edit With; created for one
// use.
#include <QDialog>
#include <string>

class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvel {

class TfEditWith : public QDialog {
  Q_OBJECT
 public:
  explicit TfEditWith(QWidget* parent = nullptr);

  // Puts the two texts into the fields and shows the dialog modally;
  // QDialog::Accepted (OK, both fields filled) or QDialog::Rejected.
  int Execute(const std::u16string& name, const std::u16string& command);

  // The fields, also without showing the dialog.
  void SetEditorName(const std::u16string& name);
  std::u16string GetEditorName() const;
  void SetEditorCommand(const std::u16string& command);
  std::u16string GetEditorCommand() const;

  // Browse: picks the program with a file dialog, starting at the file or
  // folder the field names, else in /usr/bin.
  void btnBrowseClick();
  // OK: an empty command, then an empty name, is told (in that order) and
  // keeps the dialog open; otherwise the dialog closes with Accepted.
  void btnOkClick();

  QLabel* TntLabel1;
  QLineEdit* eName;
  QLabel* TntLabel2;
  QLineEdit* eEditor;
  QPushButton* btnBrowse;
  QPushButton* btnOk;
  QPushButton* btnCancel;
  QFileDialog* FileOpenDialog1;
};

}  // namespace orvel
