#pragma once
// TfFind: the find dialog. It lives for the whole run, so that its text,
// options and history stay as the user left them; the history is read from
// the settings the first time Find is used and written back at exit.
#include <QDialog>
#include <string>
#include <vector>

#include "viewer/app/Search.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orvel {

class TMemIniFile;

class TfFind : public QDialog {
  Q_OBJECT
 public:
  explicit TfFind(QWidget* parent = nullptr);

  // Adds the values of [FindHistory] to the list, the first time only.
  void LoadHistory(const orvel::TMemIniFile& ini);
  bool GetHistoryLoaded() const { return FHistoryLoaded; }
  // Writes the list as keys "1", "2", ... (nothing when it was never read,
  // so an unused dialog leaves the stored history alone).
  void SaveHistory(orvel::TMemIniFile& ini) const;
  // Empties the list (Clear Find History; the caller erases the section).
  void ClearHistory();
  std::vector<std::u16string> GetHistory() const;

  // The text and options the dialog was closed with.
  std::u16string GetFindText() const;
  orvel::TFindOptions GetOptions() const;

  // The Find button: an empty text does nothing; otherwise the text joins
  // the history and the dialog closes with OK.
  void bFindClick();

  QLabel* Label1;
  QComboBox* cbText;
  QPushButton* bFind;
  QGroupBox* XPGroupBox1;
  QCheckBox* cbCaseSensitive;
  QCheckBox* cbWholeWords;
  QCheckBox* cbInitialConsonants;  // "Initial consonants (초성)"
  QGroupBox* XPGroupBox2;
  QRadioButton* rbFoward;
  QRadioButton* rbBackward;
  QGroupBox* XPGroupBox3;
  QRadioButton* rbCursor;
  QRadioButton* rbEntire;

 protected:
  void showEvent(QShowEvent* event) override;
  // The text box's input-method and key events: the text being composed
  // (a Hangul syllable not yet finished) counts as typed for Enter and the
  // Find button, and Escape while composing cancels the composition, not
  // the dialog.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CommitComposition();
  void CancelComposition();
  QString FComposing;  // the input method's text not yet committed

  void SetHistory(const std::vector<std::u16string>& history);
  bool FHistoryLoaded = false;
};

}  // namespace orvel
