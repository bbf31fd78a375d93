// TMainForm: the menu tree, the view switches, the Syntax Highlighting menu
// built from the language registry, and the keys the main window adds to
// the two viewers. The menus' look is TMenuStyle's (MenuStyle.h).
#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>

#include "platform/StringTable.h"
#include "platform/qt/QtWide.h"
#include "viewer/app/CheckerLaunch.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/SettingKeys.h"
#include "viewer/app/qt/Main.h"
#include "viewer/app/qt/MenuStyle.h"
#include "viewer/app/qt/WebLinks.h"
#include "viewer/hexview/qt/Ovhexviewer.h"
#include "viewer/highlight/LangLinks.h"
#include "viewer/highlight/SyntaxFiles.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel {

namespace {

QAction* AddItem(QMenu* menu, const char* caption, const char* shortcut = nullptr) {
  QAction* item = menu->addAction(QString::fromUtf8(caption));
  if (shortcut) item->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
  return item;
}

QAction* AddCheckItem(QMenu* menu, const char* caption, const char* shortcut) {
  QAction* item = AddItem(menu, caption, shortcut);
  item->setCheckable(true);
  return item;
}

// Plain extensions: known, so never tested for binary content, and without
// a language unless the registry gives them one.
constexpr const char16_t* kPlainTextEntries[] = {u".txt=", u".ini=", u".log="};

}  // namespace

void TMainForm::CreateMenus() {
  InstallMenuStyle();
  QMenuBar* bar = menuBar();
  // In the window, where the menu style draws it, not in a desktop's
  // global menu bar.
  bar->setNativeMenuBar(false);

  miFile = bar->addMenu(QStringLiteral("&File"));
  Open1 = AddItem(miFile, "&Open", "Ctrl+O");
  miEditWith = miFile->addMenu(QStringLiteral("&Edit With"));
  Close1 = AddItem(miFile, "&Close", "Ctrl+F4");
  N1 = miFile->addSeparator();
  SaveasHTML1 = AddItem(miFile, "Save as &HTML", "Alt+M");
  N6 = miFile->addSeparator();
  Refresh1 = AddItem(miFile, "&Refresh", "F5");
  N2 = miFile->addSeparator();
  Exit1 = AddItem(miFile, "E&xit", "Alt+X");
  connect(Open1, &QAction::triggered, this, [this] { Open1Click(); });
  connect(Close1, &QAction::triggered, this, [this] { Close1Click(); });
  connect(SaveasHTML1, &QAction::triggered, this, [this] { SaveasHTML1Click(); });
  connect(Refresh1, &QAction::triggered, this, [this] { Refresh1Click(); });
  connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });

  Edit1 = bar->addMenu(QStringLiteral("&Edit"));
  Copy1 = AddItem(Edit1, "&Copy", "Ctrl+C");
  CopyAll1 = AddItem(Edit1, "Copy &All", "Ctrl+A");
  N3 = Edit1->addSeparator();
  connect(Edit1, &QMenu::aboutToShow, this, [this] { Edit1Click(); });
  connect(Copy1, &QAction::triggered, this, [this] { Viewer->CopyToClipboard(); });
  connect(CopyAll1, &QAction::triggered, this, [this] { Viewer->CopyAll(); });

  View1 = bar->addMenu(QStringLiteral("&View"));
  WordWrap1 = AddCheckItem(View1, "&Word Wrap", "Ctrl+W");
  ShowLineNumber1 = AddCheckItem(View1, "&Show Line Number", "Ctrl+S");
  UseFont1 = AddItem(View1, "&Use Bitmap Font", "Ctrl+B");
  N11 = View1->addSeparator();
  N12 = View1->addSeparator();
  HexView1 = AddCheckItem(View1, "Hex View", "Ctrl+H");
  CreateFollowItem();  // Follow File (MainFollow.cpp)
  miEncoding = View1->addMenu(QStringLiteral("Encoding"));
  EncodingGroup = new QActionGroup(this);
  miEncAscii = AddCheckItem(miEncoding, "&ASCII", nullptr);
  miEncUnicode = AddCheckItem(miEncoding, "&UNICODE", nullptr);
  miEncUtf8 = AddCheckItem(miEncoding, "UT&F-8", nullptr);
  int tag = teAscii;
  for (QAction* item : {miEncAscii, miEncUnicode, miEncUtf8}) {
    item->setData(tag++);
    EncodingGroup->addAction(item);
  }
  N10 = View1->addSeparator();
  WindowOpacity1 = AddItem(View1, "Transparent Window");
  miAlwaysOnTop = AddCheckItem(View1, "Always On Top", "Ctrl+T");
  N18 = View1->addSeparator();
  miSyntaxHighlighting = View1->addMenu(QStringLiteral("Syntax Highlighting"));
  SynLangGroup = new QActionGroup(this);
  None1 = AddCheckItem(miSyntaxHighlighting, "None", nullptr);
  None1->setData(QStringLiteral("None"));
  SynLangGroup->addAction(None1);
  N5 = miSyntaxHighlighting->addSeparator();

  connect(View1, &QMenu::aboutToShow, this, [this] { View1Click(); });
  connect(WordWrap1, &QAction::triggered, this, [this] { WordWrap1Click(); });
  connect(ShowLineNumber1, &QAction::triggered, this, [this] { ShowLineNumber1Click(); });
  connect(UseFont1, &QAction::triggered, this, [this] { UseFont1Click(); });
  connect(HexView1, &QAction::triggered, this, [this] { HexView1Click(); });
  connect(EncodingGroup, &QActionGroup::triggered, this, [this](QAction* item) { EncodingClick(item); });
  connect(miSyntaxHighlighting, &QMenu::aboutToShow, this, [this] { miSyntaxHighlightingClick(); });
  connect(SynLangGroup, &QActionGroup::triggered, this, [this](QAction* item) { SynLangClick(item); });
  connect(WindowOpacity1, &QAction::triggered, this, [this] { WindowOpacity1Click(); });
  connect(miAlwaysOnTop, &QAction::triggered, this, [this] { miAlwaysOnTopClick(); });
  miEncoding->menuAction()->setEnabled(false);

  CreateToolsMenu();
  CreateHelpMenu();
}

void TMainForm::CreateToolsMenu() {
  Tools1 = menuBar()->addMenu(QStringLiteral("&Tools"));
  miAllOpenFiles = AddItem(Tools1, "Show All Open Files", "Ctrl+Q");
  connect(miAllOpenFiles, &QAction::triggered, this, [this] { miAllOpenFilesClick(); });
  N9 = Tools1->addSeparator();
  ClearRecentFiels1 = AddItem(Tools1, "Clear &Recent Files");
  ClearFindHistory1 = AddItem(Tools1, "Clear &Find History");
  N14 = Tools1->addSeparator();
  Options1 = AddItem(Tools1, "&Options...");
  connect(ClearRecentFiels1, &QAction::triggered, this, [this] { ClearRecentFiels1Click(); });
  connect(ClearFindHistory1, &QAction::triggered, this, [this] { ClearFindHistory1Click(); });
  connect(Options1, &QAction::triggered, this, [this] { Options1Click(); });
}

void TMainForm::CreateHelpMenu() {
  Help1 = menuBar()->addMenu(QStringLiteral("&Help"));
  HowtoAddLanguage1 = AddItem(Help1, "How to Add Language");
  Shortcuts1 = AddItem(Help1, "Shortcuts");
  N16 = Help1->addSeparator();
  VisitHomepage1 = AddItem(Help1, "Homepage");
  SendEmail1 = AddItem(Help1, "Send Email");
  N17 = Help1->addSeparator();
  miCheckUpdate = AddItem(Help1, "Check Update");
  miDonation = AddItem(Help1, "Donation");
  N15 = Help1->addSeparator();
  About1 = AddItem(Help1, "&About...");
  connect(HowtoAddLanguage1, &QAction::triggered, this, [this] { HowtoAddLanguage1Click(); });
  connect(Shortcuts1, &QAction::triggered, this, [this] { Shortcuts1Click(); });
  connect(VisitHomepage1, &QAction::triggered, this, [this] { VisitHomepage1Click(); });
  connect(SendEmail1, &QAction::triggered, this, [this] { SendEmail1Click(); });
  connect(miCheckUpdate, &QAction::triggered, this, [this] { miCheckUpdateClick(); });
  connect(miDonation, &QAction::triggered, this, [this] { miDonationClick(); });
  connect(About1, &QAction::triggered, this, [this] { About1Click(); });
  // A link the build does not name leads nowhere; a build without an update
  // host has no server to ask.
  VisitHomepage1->setEnabled(!HomepageUrl().isEmpty());
  SendEmail1->setEnabled(!MailUrl().isEmpty());
  miDonation->setEnabled(!DonationUrl(HomepageUrl()).isEmpty());
  miCheckUpdate->setEnabled(CheckerHasUpdateHost());
}

void TMainForm::CreatePopupMenu() {
  PopupMenu1 = new QMenu(this);
  Copy2 = AddItem(PopupMenu1, "&Copy");
  CopyAll2 = AddItem(PopupMenu1, "Copy &All");
  N8 = PopupMenu1->addSeparator();
  Open2 = AddItem(PopupMenu1, "&Open");
  Close2 = AddItem(PopupMenu1, "Clo&se");
  connect(Copy2, &QAction::triggered, this, [this] { Viewer->CopyToClipboard(); });
  connect(CopyAll2, &QAction::triggered, this, [this] { Viewer->CopyAll(); });
  connect(Open2, &QAction::triggered, this, [this] { Open1Click(); });
  connect(Close2, &QAction::triggered, this, [this] { Close1Click(); });
  Viewer->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Viewer, &QWidget::customContextMenuRequested, this, [this] {
    Copy2->setEnabled(Viewer->IsSelection());
    PopupMenu1->exec(QCursor::pos());
  });
}

void TMainForm::View1Click() {
  WordWrap1->setChecked(Viewer->GetWordWrap());
  ShowLineNumber1->setChecked(Viewer->GetShowLineNum());
  HexView1->setChecked(!HexViewer->isHidden());
  // The item names the font that choosing it switches to.
  UseFont1->setText(ToQ(LoadStr(Viewer->GetUseBitmapFont() ? 10 : 11)));
  miEncoding->menuAction()->setEnabled(!FFileName.empty() && HexViewer->isHidden());
}

void TMainForm::WordWrap1Click() { Viewer->SetWordWrap(!Viewer->GetWordWrap()); }
void TMainForm::ShowLineNumber1Click() { Viewer->SetShowLineNum(!Viewer->GetShowLineNum()); }
void TMainForm::UseFont1Click() { Viewer->SetUseBitmapFont(!Viewer->GetUseBitmapFont()); }
void TMainForm::Edit1Click() { Copy1->setEnabled(Viewer->IsSelection()); }

// ---- Syntax Highlighting menu. --------------------------------------------

void TMainForm::LoadLangLinks() {
  TLangLinks links = orvel::LoadLangLinks(LangLinkFilePath());
  FExtLangMap = std::move(links.ExtLangMap);
  for (const char16_t* entry : kPlainTextEntries) FExtLangMap.emplace_back(entry);
  for (const std::u16string& name : links.MenuNames) {
    // The caption shows the name as it is: a "&" in it is no mnemonic.
    QAction* item = miSyntaxHighlighting->addAction(ToQ(name).replace(u'&', QStringLiteral("&&")));
    item->setData(ToQ(name));
    item->setCheckable(true);
    SynLangGroup->addAction(item);
  }
}

void TMainForm::SynLangClick(QAction* item) {
  const QString name = item->data().toString();
  if (item == None1 || name == QStringLiteral("None")) Viewer->SetSynLang({});
  else Viewer->SetSynLang(name.toStdU16String());
  // A highlighting stopped by the user keeps the language that was shown:
  // the tick goes back to it.
  miSyntaxHighlightingClick();
  ShowDocumentPanel();
}

void TMainForm::miSyntaxHighlightingClick() {
  const std::u16string& lang = Viewer->GetSynLang();
  if (lang.empty()) {
    None1->setChecked(true);
    return;
  }
  for (QAction* item : SynLangGroup->actions()) {
    if (item != None1 && item->data().toString().toStdU16String() == lang) {
      item->setChecked(true);
      return;
    }
  }
}

// ---- Keys of the two viewers. ---------------------------------------------

namespace {

// Ctrl+Home, Ctrl+End, Ctrl+Up and Ctrl+Down: the new top row, or false for
// any other key. endTop is the top row that shows the end.
bool CtrlScroll(int key, Qt::KeyboardModifiers shift, int64_t top, int64_t endTop, int64_t& result) {
  if (!(shift & Qt::ControlModifier)) return false;
  switch (key) {
    case Qt::Key_Home: result = 0; return true;
    case Qt::Key_End: result = endTop; return true;
    case Qt::Key_Up: result = top - 5; return true;
    case Qt::Key_Down: result = top + 5; return true;
    default: return false;
  }
}

}  // namespace

void TMainForm::ViewerKeyDown(int key, Qt::KeyboardModifiers shift) {
  int64_t top = 0;
  const int32_t endTop = Viewer->GetRowCount() - Viewer->GetPageRows() + 1;
  if (CtrlScroll(key, shift, Viewer->GetTopIndex(), endTop, top)) {
    Viewer->SetTopIndex(int32_t(std::clamp<int64_t>(top, INT32_MIN, INT32_MAX)));
    return;
  }
  if (key != Qt::Key_Escape || (shift & ~Qt::KeypadModifier) != Qt::NoModifier) return;
  if (ClearMatches()) return;  // the marks of a search go first
  switch (ReadSettingInt(*FIniFile, settings::EscAction)) {
    case 0: Viewer->Deselect(); break;
    case 1: showMinimized(); break;
    case 2: close(); break;
    default: break;
  }
}

void TMainForm::HexViewerKeyDown(int key, Qt::KeyboardModifiers shift) {
  int64_t top = 0;
  const int64_t endTop = HexViewer->GetRowCount() - HexViewer->GetPageRows();
  if (CtrlScroll(key, shift, HexViewer->GetTopIndex(), endTop, top)) HexViewer->SetTopIndex(top);
}

}  // namespace orvel
