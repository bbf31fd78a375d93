// TMainForm: the settings carried into the two viewers, and the groups of
// settings read at start and written at exit.
#include <QFont>
#include <QTimer>

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/Utf.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/RecentMerge.h"
#include "viewer/app/SettingKeys.h"
#include "viewer/app/qt/Find.h"
#include "viewer/app/qt/Main.h"
#include "viewer/app/qt/Options.h"
#include "viewer/app/qt/QtCheckerLaunch.h"
#include "viewer/hexview/qt/Ovhexviewer.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel {

namespace {

TColor ReadColor(const TMemIniFile& ini, const TSettingKey& key) {
  return HexCodeToColor(FromUtf8(ReadSettingText(ini, key)));
}

void ReadFontStyle(const std::string& words, QFont& font) {
  // Styles are only added: the words switch nothing off.
  if (words.find("bold") != std::string::npos) font.setBold(true);
  if (words.find("under") != std::string::npos) font.setUnderline(true);
  if (words.find("italic") != std::string::npos) font.setItalic(true);
}

}  // namespace

void TMainForm::ApplySettings(bool reload) {
  TMemIniFile& ini = *FIniFile;
  if (reload) {
    if (!ini.Reload()) throw EOrvelError(FromUtf8("Cannot read the settings file \"" + ini.GetFileName() + "\"."));
    ini.EraseSection(settings::kRecent);
    SetAnsiCodePage(ReadSettingInt(ini, settings::CodePage));
  }

  // The viewer lays out and draws once, at the end.
  TLinesUpdate update(Viewer->GetLines());

  const TColor back = ReadColor(ini, settings::BackColor);
  Viewer->SetBackColor(back);
  HexViewer->SetColor(back);
  const TColor fore = ReadColor(ini, settings::ForeColor);
  Viewer->SetForeColor(fore);
  HexViewer->SetFontColor(fore);
  Viewer->SetLineNumColor(ReadColor(ini, settings::LineNumColor));
  Viewer->SetLineNumBackColor(ReadColor(ini, settings::LineNumBack));

  QFont font = Viewer->font();
  font.setFamily(QString::fromStdString(ReadSettingText(ini, settings::WFontName)));
  const int32_t points = ReadSettingInt(ini, settings::WFontSize);
  if (points > 0) font.setPointSize(points);
  ReadFontStyle(ReadSettingText(ini, settings::WFontStyle), font);
  Viewer->setFont(font);

  Viewer->SetHanFont(ReadSettingText(ini, settings::HanFont) + ".han");
  Viewer->SetEngFont(ReadSettingText(ini, settings::EngFont) + ".eng");
  Viewer->SetSPCFont(ReadSettingText(ini, settings::SpcFont) + ".spc");
  Viewer->SetKSGFont(ReadSettingText(ini, settings::KsgFont) + ".ksg");

  Viewer->SetTabWidth(uint16_t(ReadSettingInt(ini, settings::TabWidth)));
  Viewer->SetLeftMargin(int16_t(ReadSettingInt(ini, settings::LeftMargin)));
  Viewer->SetTopMargin(uint16_t(ReadSettingInt(ini, settings::TopMargin)));
  Viewer->SetLineSpace(uint16_t(ReadSettingInt(ini, settings::LineSpace)));
  Viewer->SetWheelScrollLines(uint16_t(ReadSettingInt(ini, settings::Wheel)));

  // A timer cannot run at zero or negative intervals; the shortest is 1 ms.
  ScrollTimer->setInterval(std::max<int32_t>(1, ReadSettingInt(ini, settings::AutoScroll)));

  // Switched on, the document has just been highlighted with its style
  // files read again: a refresh would do the whole run a second time.
  const bool highlight = ReadSettingBool(ini, settings::SynHighlighting);
  const bool switchedOn = highlight && !Viewer->GetEnableHighlighting();
  Viewer->SetEnableHighlighting(highlight);
  if (!switchedOn && !FFileName.empty() && Viewer->GetLines().GetCount() > 0) Viewer->RefreshStyle();
}

void TMainForm::ReadViewSwitches() {
  Viewer->SetWordWrap(ReadSettingBool(*FIniFile, settings::WordWrap));
  Viewer->SetShowLineNum(ReadSettingBool(*FIniFile, settings::ShowLineNum));
  Viewer->SetUseBitmapFont(ReadSettingBool(*FIniFile, settings::BitmapFont));
}

void TMainForm::ReadRecentFiles() {
  // From here on the list is the only copy; FormClose writes it back whole.
  FRecentFiles = NewestRecent(FIniFile->ReadSectionValues(settings::kRecent));
  FRecentAtStart = FRecentFiles;
  FIniFile->EraseSection(settings::kRecent);
  ReadRecentEncodings();
}

void TMainForm::ReadEditors() { FEditors = FIniFile->ReadSectionValues(settings::kEditors); }

void TMainForm::WriteExitSettings() {
  TMemIniFile& ini = *FIniFile;
  const bool maximized = isMaximized();
  WriteSettingBool(ini, settings::WindowMax, maximized);
  if (!maximized) {
    WriteSettingInt(ini, settings::WindowLeft, x());
    WriteSettingInt(ini, settings::WindowTop, y());
    WriteSettingInt(ini, settings::WindowWidth, width());
    WriteSettingInt(ini, settings::WindowHeight, height());
  }
  WriteSettingBool(ini, settings::WordWrap, Viewer->GetWordWrap());
  WriteSettingBool(ini, settings::ShowLineNum, Viewer->GetShowLineNum());
  WriteSettingBool(ini, settings::BitmapFont, Viewer->GetUseBitmapFont());
  fFind->SaveHistory(ini);
  WriteRecentFiles();
  WriteRecentEncodings();
}

// The lines go in as they are: written key by key, two paths that differ
// only in letter case (two files here) would share one key.
void TMainForm::WriteRecentFiles() {
  TMemIniFile& ini = *FIniFile;
  // Another viewer may have written its rows since this one read the file.
  const TMemIniFile onDisk(ini.GetFileName());
  FRecentFiles = MergeRecentFiles(onDisk.ReadSectionValues(settings::kRecent), FRecentAtStart, FRecentFiles);
  ini.EraseSection(settings::kRecent);
  if (FRecentFiles.empty()) return;
  std::string text = ini.GetText();
  text += "[" + std::string(settings::kRecent) + "]\r\n";
  for (const std::string& line : FRecentFiles) {
    // A line break in a file name would split its line in two.
    if (line.find_first_of("\r\n") == std::string::npos) text += line + "\r\n";
  }
  ini.SetText(text);
}

void TMainForm::LaunchChecker(bool atStartup) { orvel::LaunchChecker(atStartup); }

void TMainForm::Options1Click() {
  TfOptions dialog(*this);
  dialog.exec();
}

}  // namespace orvel
