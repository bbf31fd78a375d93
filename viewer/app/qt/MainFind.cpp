// TMainForm: Find, Find Next and Go to Line (the text view) or Go to Address
// (the hex view).
#include <QAction>
#include <QMenu>

#include "viewer/app/IniFile.h"
#include "viewer/app/qt/Find.h"
#include "viewer/app/qt/Goto.h"
#include "viewer/app/qt/GotoAddress.h"
#include "viewer/app/qt/Main.h"
#include "viewer/hexview/qt/Ovhexviewer.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel {

namespace {

// The search's view of the text viewer.
class TViewerSearch : public orvel::ISearchView {
 public:
  explicit TViewerSearch(orvel::TOVSynTextViewer& viewer) : V(viewer) {}
  const orvel::TOVStringList& GetLines() const override { return V.GetLines(); }
  int32_t GetRowCount() const override { return V.GetRowCount(); }
  int32_t GetTopIndex() const override { return V.GetTopIndex(); }
  int32_t GetPageRows() const override { return V.GetPageRows(); }
  bool GetWordWrap() const override { return V.GetWordWrap(); }
  orvel::TPoint OriginToWraped(orvel::TPoint p) const override { return V.OriginToWraped(p); }
  orvel::TPoint WrapedToOrigin(orvel::TPoint p) const override { return V.WrapedToOrigin(p); }
  orvel::TPoint GetSelStart() const override { return V.GetSelStart(); }
  orvel::TPoint GetSelEnd() const override { return V.GetSelEnd(); }
  bool HoldsConjoiningJamo() const override { return V.HoldsConjoiningJamo(); }
  // Scrolling first and selecting last draws the page once more but lays
  // nothing out again: a hit in a large document stays instant.
  void ShowHit(orvel::TPoint first, orvel::TPoint last, int32_t topIndex) override {
    V.SetTopIndex(topIndex);
    V.SetSelStart(first);
    V.SetSelEnd(last);
  }

 private:
  orvel::TOVSynTextViewer& V;
};

}  // namespace

void TMainForm::CreateFindMenus() {
  // Edit: Copy, Copy All, N3, Go to Line, N4, the bookmark items, N7, Find,
  // Find Next.
  GotoLine1 = Edit1->addAction(QStringLiteral("&Go to Line"));
  GotoLine1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_G));
  connect(GotoLine1, &QAction::triggered, this, &TMainForm::GotoLine1Click);
  N4 = Edit1->addSeparator();
  CreateBookmarkMenus();
  N7 = Edit1->addSeparator();
  Find1 = Edit1->addAction(QStringLiteral("&Find"));
  Find1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  connect(Find1, &QAction::triggered, this, &TMainForm::Find1Click);
  FindNext1 = Edit1->addAction(QStringLiteral("Find &Next"));
  FindNext1->setShortcut(QKeySequence(Qt::Key_F3));
  connect(FindNext1, &QAction::triggered, this, &TMainForm::FindNext1Click);
}

void TMainForm::Find1Click() {
  if (!fFind->GetHistoryLoaded()) fFind->LoadHistory(*FIniFile);
  if (fFind->exec() != QDialog::Accepted) return;
  FFindText = fFind->GetFindText();
  FFindOptions = fFind->GetOptions();
  SearchText(FFindText, FFindOptions, -1, -1);
}

void TMainForm::FindNext1Click() {
  if (FFindText.empty()) return;
  FFindOptions.EntireScope = false;  // Find Next always continues
  TViewerSearch view(*Viewer);
  const orvel::TPoint pos = orvel::FindNextStart(view, FLastHit);
  SearchText(FFindText, FFindOptions, pos.X, pos.Y);
}

bool TMainForm::SearchText(const std::u16string& text, const orvel::TFindOptions& options, int32_t x, int32_t y) {
  TViewerSearch view(*Viewer);
  const bool found = orvel::SearchText(view, text, options, x, y, FLastHit);
  ShowMatches(text, options, found);
  return found;
}

void TMainForm::GotoLine1Click() {
  if (Viewer->isVisible()) {
    TfGoto dialog(this);
    const int32_t row = dialog.Execute(Viewer->GetRowCount());
    if (row != -1) Viewer->SetTopIndex(row - 1);
    return;
  }
  TfGotoAddress dialog(this);
  const int64_t address = dialog.Execute(HexViewer->GetFileSize());
  if (address != -1) HexViewer->SetTopIndex(address / 16);
}

}  // namespace orvel
