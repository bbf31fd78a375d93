// The main window for Korean readers: every match of a search marked and
// counted ("n / m"), Escape clearing the marks, initial-consonant search
// through the dialog, and the encoding picked for a file remembered.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <fstream>

#include "app/qt/MainFormSupport.h"
#include "viewer/app/qt/Find.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel {
namespace {

using test::MainFormFolder;

void WhenShown(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

QRgb Rgb(TColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Find through the dialog, as the user does.
void Find(TMainForm& form, const QString& text, bool initials = false) {
  WhenShown([&form, text, initials] {
    form.fFind->cbText->setEditText(text);
    form.fFind->cbInitialConsonants->setChecked(initials);
    form.fFind->bFind->click();
  });
  form.Find1->trigger();
}

// Lets the count's thread end and its report arrive.
void WaitForCount(const TMainForm& form) {
  for (int i = 0; i < 5000 && form.GetMatchCount() < 0; ++i) {
    QApplication::processEvents();
    QThread::msleep(1);
  }
}

QString MatchStatus(const TMainForm& form) { return form.StatusMatches ? form.StatusMatches->text() : QString(); }

TEST(MainMatches, EveryMatchIsMarkedAndCountedAndEscapeClearsThem) {
  MainFormFolder folder("[Style]\r\nBitmapFont=1\r\n");
  std::string text;
  for (int i = 0; i < 30000; ++i) text += "needle x needle " + std::to_string(i) + "\n";
  const std::string path = folder.Dir.Write("many.txt", text);
  auto form = folder.Show();
  form->resize(600, 400);
  form->OpenFile(path, teAuto);
  TOVSynTextViewer& v = *form->Viewer;
  const QRgb mark = Rgb(TOVSynTextViewer::kMarkBackColor);
  const int pitch = v.GetLineHeight() + v.GetLineSpace();
  // The line space under character cell `cell` of visible row `row`.
  auto under = [&](int cell, int row) {
    return v.BackBuffer().pixel((v.GetGutterWidth() + 8 * cell + 4) * v.PixelScale(),
                                (v.GetTopMargin() + row * pitch + 17) * v.PixelScale());
  };

  Find(*form, QStringLiteral("NEEDLE"));
  EXPECT_EQ(v.GetSelStart(), (TPoint{0, 0}));
  EXPECT_EQ(under(0, 0), Rgb(v.GetForeColor()));  // the hit stays selected
  for (int row = 1; row < 4; ++row) {
    EXPECT_EQ(under(9, 0), mark);
    EXPECT_EQ(under(0, row), mark) << row;
    EXPECT_EQ(under(14, row), mark) << row;
    EXPECT_NE(under(7, row), mark) << row;  // "x" is no match
  }
  WaitForCount(*form);
  EXPECT_EQ(form->GetMatchCount(), 60000);
  EXPECT_EQ(MatchStatus(*form), QStringLiteral("1 / 60000"));
  form->FindNext1->trigger();
  form->FindNext1->trigger();
  EXPECT_EQ(v.GetSelStart(), (TPoint{0, 1}));
  EXPECT_EQ(MatchStatus(*form), QStringLiteral("3 / 60000"));

  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&v, &escape);
  EXPECT_FALSE(form->GetMatchesShown());
  EXPECT_EQ(MatchStatus(*form), QString());
  EXPECT_TRUE(v.IsSelection());  // the first Escape only cleared the marks
  EXPECT_NE(under(9, 0), mark);
  QApplication::sendEvent(&v, &escape);
  EXPECT_FALSE(v.IsSelection());

  // Closing the file takes the marks with it.
  Find(*form, QStringLiteral("needle"));
  EXPECT_TRUE(form->GetMatchesShown());
  form->CloseCurrentFile();
  EXPECT_FALSE(form->GetMatchesShown());
}

TEST(MainMatches, InitialConsonantsFindSyllablesAndTheCountFollowsTheOptions) {
  MainFormFolder folder;
  const std::string path = folder.Dir.Write("ko.txt", "한국 학교 항구\n하늘 가방 한국어\n");
  auto form = folder.Show();
  form->OpenFile(path, teUtf8);
  TOVSynTextViewer& v = *form->Viewer;
  Find(*form, QStringLiteral("ㅎㄱ"), true);
  EXPECT_EQ(v.GetSelStart(), (TPoint{0, 0}));
  EXPECT_EQ(v.GetSelEnd(), (TPoint{1, 0}));
  WaitForCount(*form);
  EXPECT_EQ(MatchStatus(*form), QStringLiteral("1 / 4"));
  form->FindNext1->trigger();
  EXPECT_EQ(v.GetSelStart(), (TPoint{3, 0}));
  EXPECT_EQ(MatchStatus(*form), QStringLiteral("2 / 4"));
  // Without the mode the consonants are themselves: nothing is found, and
  // the marks of the other search go.
  Find(*form, QStringLiteral("ㅎㄱ"), false);
  EXPECT_EQ(folder.UI.messages.size(), 1u);
  EXPECT_FALSE(form->GetMatchesShown());
}

TEST(MainMatches, LinesAppendedToAFollowedFileAreCountedAndMarked) {
  MainFormFolder folder;
  const std::string path = folder.Dir.Write("app.log", "start\n\xED\x95\x9C\xEA\xB5\xAD one\n");  // 한국
  auto form = folder.Show();
  form->OpenFile(path, teAuto);
  form->FollowFile1->trigger();
  Find(*form, QStringLiteral("한국"));
  WaitForCount(*form);
  EXPECT_EQ(MatchStatus(*form), QStringLiteral("1 / 1"));
  // Two more: precomposed, and as jamo (ᄒ ᅡ ᆫ ᄀ ᅮ ᆨ), which the document
  // did not hold when the search began.
  std::ofstream(path, std::ios::binary | std::ios::app)
      << "\xED\x95\x9C\xEA\xB5\xAD two\nok\n"
      << "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB\xE1\x84\x80\xE1\x85\xAE\xE1\x86\xA8 three\n";
  form->FollowFileChanged();
  WaitForCount(*form);
  EXPECT_EQ(form->GetMatchCount(), 3);
  EXPECT_EQ(MatchStatus(*form), QStringLiteral("1 / 3"));
  std::vector<TTextSpan> spans;
  form->Viewer->OnGetLineMarks(form->Viewer, 4, spans);
  EXPECT_EQ(spans, (std::vector<TTextSpan>{{0, 6}}));
}

TEST(MainEncodings, ThePickedEncodingSurvivesARestartAndOlderFilesStillLoad) {
  // An older settings file: [Recent] as every reader knows it, no encodings.
  MainFormFolder folder;
  const std::string korean = folder.Dir.Write("korean.txt", std::string(40, '\n') + "\xEA\xB0\x80 utf-8 text\n");
  const std::string other = folder.Dir.Write("other.txt", "\xC7\xD1\xB1\xDB\n");  // 한글 in code page 949
  folder.Dir.Write("OrvelReader.ini",
                   "[Option]\r\nCheckUpdate=0\r\n[Recent]\r\n" + other + "=0\r\n" + korean + "=12\r\n");
  {
    auto form = folder.Show();
    form->OpenFile(korean, teAuto);
    EXPECT_EQ(form->Viewer->GetTopIndex(), 12);  // the older list is read as ever
    form->miEncAscii->trigger();                 // picked by hand
    EXPECT_EQ(form->Viewer->GetLines().GetEncoding(), teAscii);
    EXPECT_EQ(form->GetRememberedEncoding(korean), teAscii);
    form->OpenFile(other, teAuto);
    form->close();
  }
  // [Recent] keeps the form older readers know; the encoding has its own.
  const std::string ini = folder.Settings();
  const size_t recent = ini.find("[Recent]\r\n");
  ASSERT_NE(recent, std::string::npos) << ini;
  const std::string section = ini.substr(recent, ini.find("\r\n\r\n", recent) - recent);
  EXPECT_EQ(section, "[Recent]\r\n" + other + "=0\r\n" + korean + "=0") << ini;
  EXPECT_NE(ini.find("[RecentEncoding]\r\n" + korean + "=1\r\n"), std::string::npos) << ini;
  {
    auto form = folder.Show("\"OrvelReader\" " + korean);
    ASSERT_EQ(form->GetFileName(), korean);
    EXPECT_EQ(form->Viewer->GetLines().GetEncoding(), teAscii);
    EXPECT_TRUE(form->miEncAscii->isChecked());
    form->miEncUtf8->trigger();  // picked again
    form->OpenFile(other, teAuto);
    EXPECT_EQ(form->Viewer->GetLines().GetEncoding(), teAscii);  // detected: nothing picked for it
    form->OpenFile(korean, teAuto);
    EXPECT_EQ(form->Viewer->GetLines().GetEncoding(), teUtf8);
    EXPECT_EQ(std::u16string(form->Viewer->GetLines().Get(40)), u"가 utf-8 text");
    form->ClearRecentFiels1->trigger();  // forgets the encodings with the files
    EXPECT_EQ(form->GetRememberedEncoding(korean), teAuto);
    form->close();
  }
  EXPECT_EQ(folder.Settings().find("[RecentEncoding]"), std::string::npos) << folder.Settings();
}

}  // namespace
}  // namespace orvel
