#pragma once
// TMainForm: the viewer's main window. It hosts the text viewer and the hex
// viewer (one visible at a time), the menus and the status bar, opens every
// file through OpenFile, and keeps the settings object for the whole run.
//
// The operations live in one file per concern:
//   Main.cpp          construction, FormShow, FormClose, FormDestroy
//   MainSettings.cpp  ApplySettings and the settings read at start and
//                     written at exit
//   MainOpen.cpp      opening, closing, re-opening, the text/hex switch,
//                     the caption and the status bar
//   MainMenus.cpp     the menu tree, the view switches, the Syntax
//                     Highlighting menu, the keys added to the viewers
//   MainFind.cpp      Find, Find Next, Go to Line and Go to Address
//   MainBookmarks.cpp bookmarks, their menus, marks and panel
//   MainAutoScroll.cpp auto scroll and its speed
//   MainSwitches.cpp  Transparent Window and Always On Top
//   MainHelp.cpp      the Help menu: help pages, web links, Check Update,
//                     the about box
//   MainExport.cpp    Save as HTML
//   MainRecent.cpp    the recent-file items, Clear Recent Files and Clear
//                     Find History
//   MainEditWith.cpp  the Edit With submenu and starting an editor
//   MainOpenFiles.cpp the other open windows: this window's registry
//                     socket and Show All Open Files
#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/QtFileWatch.h"  // Follow File
#include "viewer/app/Bookmarks.h"
#include "viewer/app/FileOpening.h"
#include "viewer/app/OpenWindows.h"
#include "viewer/app/RecentEncoding.h"
#include "viewer/app/Search.h"
#include "viewer/document/FileFollower.h"  // Follow File
#include "viewer/document/Ovstrings.h"

class QAction;
class QActionGroup;
class QFileDialog;
class QLabel;
class QPainter;
class QSplitter;
class QMenu;
class QTimer;

namespace orvel {

class TBookmarkPanel;
class TfFind;
class TInstanceServer;
class TMemIniFile;
class TOVHexViewer;
class TOVSynTextViewer;
class TTextMatcher;

// One update of a line list, open for the object's lifetime: the end (and
// the list's change notification) comes also when an exception passes.
class TLinesUpdate {
 public:
  explicit TLinesUpdate(orvel::TOVStringList& lines) : FLines(lines) { FLines.BeginUpdate(); }
  ~TLinesUpdate() { FLines.EndUpdate(); }
  TLinesUpdate(const TLinesUpdate&) = delete;
  TLinesUpdate& operator=(const TLinesUpdate&) = delete;

 private:
  orvel::TOVStringList& FLines;
};

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // commandLine: the process's whole command line; FormShow has the file
  // it names (GetCommandLineFile) opened from the event loop.
  explicit TMainForm(std::string commandLine = {}, QWidget* parent = nullptr);
  // The file FormShow opens, given as it stands (the program's first
  // argument) instead of read from a command-line string.
  void SetStartFile(std::string path) { FStartFile = std::move(path); }
  // FormDestroy.
  ~TMainForm() override;

  // Start and end (Main.cpp). FormShow runs once, at the first showing;
  // FormClose when the window closes, whatever closes it.
  void FormShow();
  void FormClose();

  // Settings (MainSettings.cpp). reload: re-read the file first.
  void ApplySettings(bool reload);
  void LaunchChecker(bool atStartup);

  // Opening (MainOpen.cpp).
  // path by value: callers may pass FFileName, which the close empties.
  // teAuto takes the encoding picked for the file before, if any, unless
  // remembered is false (a re-open of Refresh or of the Encoding menu).
  void OpenFile(std::string path, orvel::TOVTextEncoding encoding, bool remembered = true);
  void CloseCurrentFile();
  void SetCurrentFile(const std::string& path);
  void ShowHexView(bool show);
  int32_t GetSavedTopIndex(const std::string& path) const;

  // The language registry and its menu (MainMenus.cpp).
  void LoadLangLinks();

  // Handlers.
  void ViewerTopIndexChanged();
  void Open1Click();
  void Close1Click();
  void Refresh1Click();
  void EncodingClick(QAction* item);
  void HexView1Click();
  void ViewerDropFiles(const std::vector<std::string>& paths);
  void ViewerDblClick();
  void Exit1Click();
  void View1Click();
  void WordWrap1Click();
  void ShowLineNumber1Click();
  void UseFont1Click();
  void Edit1Click();
  void SynLangClick(QAction* item);
  void miSyntaxHighlightingClick();
  void ViewerKeyDown(int key, Qt::KeyboardModifiers shift);
  void HexViewerKeyDown(int key, Qt::KeyboardModifiers shift);

  const std::string& GetFileName() const { return FFileName; }
  orvel::TMemIniFile& GetIniFile() { return *FIniFile; }
  const std::vector<std::u16string>& GetExtLangMap() const { return FExtLangMap; }
  const orvel::TRecentFiles& GetRecentFiles() const { return FRecentFiles; }
  const std::vector<std::string>& GetEditors() const { return FEditors; }

  // Controls.
  orvel::TOVSynTextViewer* Viewer = nullptr;
  orvel::TOVHexViewer* HexViewer = nullptr;
  QLabel* StatusPanel0 = nullptr;
  QLabel* StatusPanel1 = nullptr;
  QTimer* ScrollTimer = nullptr;  // auto scroll; its interval is [Option] AutoScroll

  // Menus. The language items of miSyntaxHighlighting carry their language
  // name as data; the encoding items their TOVTextEncoding number.
  QMenu* miFile = nullptr;
  QAction* Open1 = nullptr;
  QAction* Close1 = nullptr;
  QAction* N1 = nullptr;
  QAction* Refresh1 = nullptr;
  QAction* N2 = nullptr;
  QAction* Exit1 = nullptr;
  QMenu* Edit1 = nullptr;
  QAction* Copy1 = nullptr;
  QAction* CopyAll1 = nullptr;
  QAction* N3 = nullptr;
  QMenu* View1 = nullptr;
  QAction* WordWrap1 = nullptr;
  QAction* ShowLineNumber1 = nullptr;
  QAction* UseFont1 = nullptr;
  QAction* N11 = nullptr;
  QAction* N12 = nullptr;
  QAction* HexView1 = nullptr;
  QMenu* miEncoding = nullptr;
  QActionGroup* EncodingGroup = nullptr;
  QAction* miEncAscii = nullptr;
  QAction* miEncUnicode = nullptr;
  QAction* miEncUtf8 = nullptr;
  QAction* N10 = nullptr;
  QAction* N18 = nullptr;
  QMenu* miSyntaxHighlighting = nullptr;
  QActionGroup* SynLangGroup = nullptr;
  QAction* None1 = nullptr;
  QAction* N5 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* Copy2 = nullptr;
  QAction* CopyAll2 = nullptr;
  QAction* N8 = nullptr;
  QAction* Open2 = nullptr;
  QAction* Close2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void CreateMenus();
  void CreatePopupMenu();
  void ReadWindowPlacement();
  void ReadViewSwitches();
  void ReadRecentFiles();
  void ReadEditors();
  void WriteExitSettings();
  void WriteRecentFiles();
  void ShowEncodingTick();
  // The re-open of Refresh and of the Encoding menu, inside one update.
  void ReopenCurrentFile(orvel::TOVTextEncoding encoding);
  // A file that exists but cannot be read is reported; true then.
  bool ReportUnreadable(const std::string& path);
  // Status panel 1: the encoding and language of the text shown.
  void ShowDocumentPanel();

  std::string FCommandLine;
  bool FShown = false;

  std::string FFileName;
  std::unique_ptr<orvel::TMemIniFile> FIniFile;
  std::vector<std::u16string> FExtLangMap;  // ".ext=Language"
  std::optional<std::string> FStartFile;
  orvel::TRecentFiles FRecentFiles;    // "path=top row", oldest first
  orvel::TRecentFiles FRecentAtStart;  // FRecentFiles as read, for the merge at exit
  std::vector<std::string> FEditors;   // "display name=command"

  // ---- Find, go to, bookmarks and auto scroll ---------------------------
  // (MainFind.cpp, MainBookmarks.cpp, MainAutoScroll.cpp)
 public:
  void Find1Click();
  void FindNext1Click();
  bool SearchText(const std::u16string& text, const orvel::TFindOptions& options, int32_t x, int32_t y);
  void GotoLine1Click();

  void ToggleBookmark(int number, int32_t row);
  void GotoBookmark(int number);
  void ToggleBookmarkClick(QAction* item);
  void GotoBookmarkClick(QAction* item);
  void ToggleBookmarks1Click();
  void GotoBookmarks1Click();
  void ShowBookmarks1Click();
  void sbCloseBookmarksClick() { ShowBookmarks1Click(); }
  void lbBookmarksDblClick();
  void ViewerDrawLine(QPainter& canvas, int32_t row, int32_t y, int32_t gutter);
  void ScrollTimerTimer();
  void AutoScroll2Click();
  void IncreaseSpeed1Click();
  void DecreaseSpeed1Click();

  const orvel::TBookmarks& GetBookmarks() const { return FBookmarks; }
  orvel::TPoint GetLastHit() const { return FLastHit; }

  // Lives for the whole run, so that its text, options and history stay.
  TfFind* fFind = nullptr;
  QAction* GotoLine1 = nullptr;
  QAction* N4 = nullptr;
  QMenu* ToggleBookmarks1 = nullptr;
  QMenu* GotoBookmarks1 = nullptr;
  std::array<QAction*, orvel::kBookmarkCount> ToggleBookmarkItems{};  // Bookmark11, Bookmark01 .. 09
  std::array<QAction*, orvel::kBookmarkCount> GotoBookmarkItems{};    // Bookmark011, Bookmark12 .. 91
  QAction* ShowBookmarks1 = nullptr;
  QAction* N7 = nullptr;
  QAction* Find1 = nullptr;
  QAction* FindNext1 = nullptr;
  QMenu* AutoScroll1 = nullptr;
  QAction* AutoScroll2 = nullptr;
  QAction* IncreaseSpeed1 = nullptr;
  QAction* DecreaseSpeed1 = nullptr;
  QSplitter* Splitter1 = nullptr;
  TBookmarkPanel* pBookmarks = nullptr;  // its own widget: the list and its close button

 private:
  // Called by the constructor once the viewers and the menus exist.
  void CreateFindControls();
  void CreateFindMenus();
  void CreateBookmarkMenus();
  void CreateAutoScrollMenu();
  void CreateBookmarkPanel();
  void RebuildBookmarkList();

  std::u16string FFindText;
  orvel::TFindOptions FFindOptions;
  orvel::TPoint FLastHit = orvel::kNoPoint;
  orvel::TBookmarks FBookmarks;
  int FBookmarkPanelHeight = 77;
  // ---- end of find, go to, bookmarks and auto scroll --------------------

  // ---- Tools and Help menus, window switches, about box -----------------
  // (the menus in MainMenus.cpp; MainSwitches.cpp, MainHelp.cpp)
 public:
  void WindowOpacity1Click();
  void miAlwaysOnTopClick();
  void HowtoAddLanguage1Click();
  void Shortcuts1Click();
  void VisitHomepage1Click();
  void SendEmail1Click();
  void miCheckUpdateClick();
  void miDonationClick();
  void About1Click();

  QAction* WindowOpacity1 = nullptr;
  QAction* miAlwaysOnTop = nullptr;
  QMenu* Tools1 = nullptr;
  QAction* miAllOpenFiles = nullptr;
  QAction* N9 = nullptr;
  QAction* ClearRecentFiels1 = nullptr;
  QAction* ClearFindHistory1 = nullptr;
  QAction* N14 = nullptr;
  QAction* Options1 = nullptr;
  QMenu* Help1 = nullptr;
  QAction* HowtoAddLanguage1 = nullptr;
  QAction* Shortcuts1 = nullptr;
  QAction* N16 = nullptr;
  QAction* VisitHomepage1 = nullptr;
  QAction* SendEmail1 = nullptr;
  QAction* N17 = nullptr;
  QAction* miCheckUpdate = nullptr;
  QAction* miDonation = nullptr;
  QAction* N15 = nullptr;
  QAction* About1 = nullptr;

 private:
  void CreateToolsMenu();
  void CreateHelpMenu();
  // ---- end of the Tools and Help block -----------------------------------

  // ---- Follow File (MainFollow.cpp) --------------------------------------
 public:
  void FollowFile1Click();
  // Looks at the followed file: takes in appended lines, or re-opens it
  // when it shrank or was replaced. The file watch calls it.
  void FollowFileChanged();
  bool GetFollowing() const;

  QAction* FollowFile1 = nullptr;  // ticked while the open file is followed

 private:
  void CreateFollowItem();
  // Called by OpenFile once a text is shown: follows it when Follow File is
  // on for that same file (a re-open), else switches Follow File off.
  void FollowOpenedFile(const std::string& path);
  void StopWatchingFile();
  // A note after status panel 1's text (string textId; 0 removes it).
  void ShowFollowNote(int textId);

  std::unique_ptr<orvel::TFileFollower> FFollower;
  std::unique_ptr<orvel::QtFileWatch> FFileWatch;
  std::string FFollowPath;  // the file Follow File was switched on for
  int FFollowNote = 0;      // the string shown as a note, or 0
                            // ---- end of the Follow File block --------------------------------------

  // ---- File menu: Save as HTML, recent files, Edit With -----------------
  // (MainExport.cpp, MainRecent.cpp, MainEditWith.cpp)
 public:
  void SaveasHTML1Click();
  // Writes the open document's page to fileName with the busy cursor; an
  // export that takes long shows a progress dialog that can cancel it.
  // False when cancelled (nothing written); throws when it cannot write.
  bool ExportHtml(const std::string& fileName);
  // The recent-file items and their separator, between N2 and Exit1.
  void RebuildRecentMenu();
  void RecentFileClick(QAction* item);
  void ClearRecentFiels1Click();
  void ClearFindHistory1Click();
  // The Edit With submenu, built once from the editors read at start.
  void BuildEditWithMenu();
  void EditWithClick(QAction* item);

  QMenu* miEditWith = nullptr;
  QAction* SaveasHTML1 = nullptr;
  QAction* N6 = nullptr;
  // Made at the first Save as HTML (so that no folder is read before it is
  // needed), then kept for the run with its last file name.
  QFileDialog* SaveDialog1 = nullptr;
  // How long a page is written before the progress dialog appears.
  int ExportProgressDelayMs = 500;
  // Whether a task runs the event loop under its progress (below).
  bool InLongTask() const;

 private:
  void CreateSaveDialog(const std::string& folder);
  std::string FSaveDialogFileName;  // empty until the dialog was first shown
  // Tasks that run the event loop under their progress (a page written, a
  // file loaded): while one runs, the window does not close and a followed
  // file's lines wait, since either would change the document under it.
  int32_t FLongTasks = 0;
  struct TLongTask {
    int32_t& Tasks;
    explicit TLongTask(int32_t& tasks) : Tasks(tasks) { ++Tasks; }
    ~TLongTask() { --Tasks; }
  };
  // ---- end of the File menu block ---------------------------------------

  // ---- Matches of a search and the encoding remembered per file ---------
  // (MainMatches.cpp, MainEncodings.cpp)
 public:
  // After a search: with a hit, marks every match of text on screen and
  // counts them on a worker thread; once the count is known the status bar
  // shows "n / m" for the selected hit. A search of the same text and
  // options keeps the marks and the count, also when it finds nothing more;
  // another search that finds nothing removes them.
  void ShowMatches(const std::u16string& text, const orvel::TFindOptions& options, bool found);
  // Removes the marks and the count (Escape, closing the file); false when
  // nothing was marked.
  bool ClearMatches();
  bool GetMatchesShown() const;
  // The count once known, else -1.
  int64_t GetMatchCount() const;
  // Beside the position panel; empty while nothing is marked.
  QLabel* StatusMatches = nullptr;

  // The encoding picked from the Encoding menu for a file, or teAuto.
  orvel::TOVTextEncoding GetRememberedEncoding(const std::string& path) const;

  // Around a change of the document that keeps the search (lines appended
  // to a followed file): the count stops before and starts again after.
  void MatchesLinesChanging();
  void MatchesLinesChanged();

 private:
  void StopMatchCount();
  void StartMatchCount();
  std::unique_ptr<const orvel::TTextMatcher> MakeMatcher(const std::u16string& text,
                                                         const orvel::TFindOptions& options);
  void MatchCountDone(uint64_t generation);
  void ShowMatchNumber();
  void ReadRecentEncodings();
  void WriteRecentEncodings();
  struct TMatches;
  struct TMatchesDeleter {
    void operator()(TMatches* matches) const;
  };
  std::unique_ptr<TMatches, TMatchesDeleter> FMatches;
  orvel::TRecentEncodings FRecentEncodings;         // with this run's choices
  orvel::TRecentEncodings FRecentEncodingsAtStart;  // as read, for the merge at exit
  // ---- end of the matches block -----------------------------------------

  // ---- Options dialog (MainSettings.cpp) --------------------------------
 public:
  // Shows the Options dialog modally; it applies what it writes itself.
  void Options1Click();
  // ---- end of the Options dialog ----------------------------------------

  // ---- Other open windows (MainOpenFiles.cpp) ----------------------------
 public:
  void miAllOpenFilesClick();
  // The files the other running viewers show, as the Files dialog lists
  // them.
  std::vector<orvel::TOpenFileItem> OtherOpenFiles() const;

 private:
  // From FormShow to FormClose this window answers the other viewers.
  void StartInstanceServer();
  void StopInstanceServer();
  orvel::TInstanceServer* FInstanceServer = nullptr;  // a child of the window
  // ---- end of the other open windows -------------------------------------
};

}  // namespace orvel
