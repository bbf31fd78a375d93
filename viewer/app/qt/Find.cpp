#include "viewer/app/qt/Find.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Utf.h"
#include "platform/qt/QtWide.h"
#include "viewer/app/IniFile.h"

namespace orvel {

namespace {

constexpr const char* kSection = "FindHistory";

}  // namespace

TfFind::TfFind(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Find"));
  Label1 = new QLabel(QStringLiteral("&Text to find:"), this);
  cbText = new QComboBox(this);
  cbText->setEditable(true);
  cbText->setInsertPolicy(QComboBox::NoInsert);  // the Find button decides what the history keeps
  cbText->setMinimumWidth(240);
  Label1->setBuddy(cbText);
  bFind = new QPushButton(QStringLiteral("Find"), this);
  bFind->setDefault(true);
  connect(bFind, &QPushButton::clicked, this, &TfFind::bFindClick);

  XPGroupBox1 = new QGroupBox(QStringLiteral("Options"), this);
  cbCaseSensitive = new QCheckBox(QStringLiteral("&Case Sensitive"), XPGroupBox1);
  cbWholeWords = new QCheckBox(QStringLiteral("&Whole words only"), XPGroupBox1);
  cbInitialConsonants = new QCheckBox(QStringLiteral("Initial consonants (초성)"), XPGroupBox1);
  cbInitialConsonants->setToolTip(
      QStringLiteral("ㄱ ... ㅎ match any syllable that begins with them: ㅎㄱ finds 한국"));
  auto* options = new QVBoxLayout(XPGroupBox1);
  options->addWidget(cbCaseSensitive);
  options->addWidget(cbWholeWords);
  options->addWidget(cbInitialConsonants);

  XPGroupBox2 = new QGroupBox(QStringLiteral("Direction"), this);
  rbFoward = new QRadioButton(QStringLiteral("&Down"), XPGroupBox2);
  rbBackward = new QRadioButton(QStringLiteral("&Up"), XPGroupBox2);
  rbFoward->setChecked(true);
  auto* direction = new QVBoxLayout(XPGroupBox2);
  direction->addWidget(rbFoward);
  direction->addWidget(rbBackward);

  XPGroupBox3 = new QGroupBox(QStringLiteral("Origin"), this);
  rbCursor = new QRadioButton(QStringLiteral("&From cursor"), XPGroupBox3);
  rbEntire = new QRadioButton(QStringLiteral("&Entire Scope"), XPGroupBox3);
  rbCursor->setChecked(true);
  auto* origin = new QVBoxLayout(XPGroupBox3);
  origin->addWidget(rbCursor);
  origin->addWidget(rbEntire);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(cbText, 0, 1, 1, 2);
  grid->addWidget(bFind, 0, 3);
  grid->addWidget(XPGroupBox1, 1, 0, 1, 2);
  grid->addWidget(XPGroupBox2, 1, 2);
  grid->addWidget(XPGroupBox3, 1, 3);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  cbText->lineEdit()->installEventFilter(this);
}

bool TfFind::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cbText->lineEdit()) {
    if (event->type() == QEvent::InputMethod) {
      FComposing = static_cast<QInputMethodEvent*>(event)->preeditString();
    } else if (event->type() == QEvent::FocusOut) {
      FComposing.clear();  // the line edit commits what was composed
    } else if (event->type() == QEvent::KeyPress && !FComposing.isEmpty()) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Escape) {
        CancelComposition();
        return true;
      }
      if (key == Qt::Key_Return || key == Qt::Key_Enter) CommitComposition();  // then Enter finds
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfFind::CommitComposition() {
  if (FComposing.isEmpty()) return;
  // The input method commits what it has, where it can; where it does not
  // (or there is none), the text shown as composed is committed here.
  QGuiApplication::inputMethod()->commit();
  if (FComposing.isEmpty()) return;
  QInputMethodEvent commit;
  commit.setCommitString(FComposing);
  QCoreApplication::sendEvent(cbText->lineEdit(), &commit);
  QGuiApplication::inputMethod()->reset();
}

void TfFind::CancelComposition() {
  QGuiApplication::inputMethod()->reset();
  QInputMethodEvent cancel;  // no text composed, none committed
  QCoreApplication::sendEvent(cbText->lineEdit(), &cancel);
}

void TfFind::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);  // a dialog with a parent opens centred on it
  FComposing.clear();
  cbText->setFocus();
  cbText->lineEdit()->selectAll();
}

void TfFind::LoadHistory(const orvel::TMemIniFile& ini) {
  if (FHistoryLoaded) return;
  FHistoryLoaded = true;
  std::vector<std::u16string> history = GetHistory();
  for (const std::string& line : ini.ReadSectionValues(kSection)) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos || eq + 1 == line.size()) continue;
    history.push_back(orvel::FromUtf8(std::string_view(line).substr(eq + 1)));
  }
  SetHistory(history);
}

void TfFind::SaveHistory(orvel::TMemIniFile& ini) const {
  if (!FHistoryLoaded) return;
  const std::vector<std::u16string> history = GetHistory();
  for (size_t i = 0; i < history.size(); ++i)
    ini.WriteString(kSection, std::to_string(i + 1), orvel::ToUtf8(history[i]));
}

void TfFind::ClearHistory() {
  const QString text = cbText->currentText();
  cbText->clear();
  cbText->setEditText(text);
}

std::vector<std::u16string> TfFind::GetHistory() const {
  std::vector<std::u16string> history;
  for (int i = 0; i < cbText->count(); ++i) history.push_back(FromQ(cbText->itemText(i)));
  return history;
}

void TfFind::SetHistory(const std::vector<std::u16string>& history) {
  const QString text = cbText->currentText();
  cbText->clear();
  for (const std::u16string& item : history) cbText->addItem(ToQ(item));
  cbText->setEditText(text);
}

std::u16string TfFind::GetFindText() const { return FromQ(cbText->currentText()); }

orvel::TFindOptions TfFind::GetOptions() const {
  orvel::TFindOptions o;
  o.MatchCase = cbCaseSensitive->isChecked();
  o.WholeWords = cbWholeWords->isChecked();
  o.Backward = !rbFoward->isChecked();
  o.EntireScope = !rbCursor->isChecked();
  o.InitialConsonants = cbInitialConsonants->isChecked();
  return o;
}

void TfFind::bFindClick() {
  CommitComposition();
  const std::u16string text = GetFindText();
  if (text.empty()) return;
  const std::vector<std::u16string> before = GetHistory();
  std::vector<std::u16string> history = before;
  orvel::AddToFindHistory(history, text);
  if (history != before) SetHistory(history);
  accept();
}

}  // namespace orvel
