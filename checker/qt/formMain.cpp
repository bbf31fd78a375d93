#include "checker/qt/formMain.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QUrl>
#include <filesystem>

#include "checker/CheckerArgs.h"
#include "checker/LangFile.h"
#include "checker/UpdateInfo.h"
#include "checker/qt/Ovlabel.h"
#include "checker/qt/QtText.h"
#include "platform/FileUtil.h"
#include "platform/PlatformUI.h"
#include "platform/ProgramFolder.h"

#ifndef ORVEL_HOMEPAGE
#error "ORVEL_HOMEPAGE comes from the build (checker/CMakeLists.txt)"
#endif

namespace orvel {

const char16_t kCheckerHomepage[] = u"" ORVEL_HOMEPAGE;

namespace {

// The homepage address as the button's caption: whole when it fits, else
// without its scheme and final slash, and cut with an ellipsis if need be.
QString HomepageCaption(const QPushButton& button) {
  const QString address = ToQ(kCheckerHomepage);
  const int room = button.width() - 12;
  const QFontMetrics fm = button.fontMetrics();
  if (fm.horizontalAdvance(address) <= room) return address;
  QString shorter = address;
  shorter.remove(QRegularExpression(QStringLiteral("^[a-z]+://")));
  if (shorter.endsWith(u'/')) shorter.chop(1);
  return fm.elidedText(shorter, Qt::ElideRight, room);
}

}  // namespace

TfMain::TfMain(const std::vector<std::u16string>& argv, const std::string& appDir, const THttpLimits& limits,
               QWidget* parent)
    : QDialog(parent), FAppDir(appDir), FLimits(limits) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(327, 103);
  QFont tahoma(QStringLiteral("Tahoma"));
  tahoma.setPixelSize(11);
  setFont(tahoma);

  lNewVersion = new TOVLabel(this);
  lNewVersion->SetAutoSize(false);
  lNewVersion->setGeometry(31, 15, 254, 34);
  lNewVersion->SetWordWrap(true);
  lNewVersion->SetLayout(TTextLayout::tlCenter);
  lNewVersion->SetCaption(u"");
  btnUpdate = new QPushButton(this);
  btnUpdate->setGeometry(31, 60, 129, 25);
  btnUpdate->setText(HomepageCaption(*btnUpdate));
  btnUpdate->setToolTip(ToQ(kCheckerHomepage));
  btnUpdate->setDefault(true);
  btnCancel = new QPushButton(this);
  btnCancel->setGeometry(170, 60, 115, 25);
  setTabOrder(btnUpdate, btnCancel);
  connect(btnUpdate, &QPushButton::clicked, this, &TfMain::btnUpdateClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfMain::btnCancelClick);
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());

  std::error_code ec;
  FTester = std::filesystem::exists(JoinPath(FAppDir, "tester.id"), ec);
  TCheckerArgs args;
  if (!ParseCheckerArgs(argv, args)) {
    FTerminate = true;
    return;
  }
  FTitle = args.Title;
  FBuildStamp = args.BuildStamp;
  FVersion = args.Version;
  FUpdateURL = args.UpdateURL;
  FLanguage = args.Language;
  FShowUpdateMsg = args.ShowUpdateMsg;

  LoadLanguage(FLanguage);
  btnCancel->setText(ToQ(GetLangText(108)));
  setWindowTitle(ToQ(FTitle));
  RunCheck();
}

void TfMain::LoadLanguage(const std::u16string& name) {
  FLangList.clear();
  std::string bytes;
  const std::string path = FindLangFile(FAppDir, name);
  if (!path.empty() && ReadWholeFile(path, bytes)) FLangList = DecodeLangFile(bytes);
}

std::u16string TfMain::GetLangText(int id) const { return LookupLangText(FLangList, id); }

void TfMain::RunCheck() {
  try {
    const std::string body = HttpGetText(UpdateAddress(FUpdateURL, FTester), FLimits);
    const TUpdateVerdict verdict = JudgeUpdateInfo(body, FBuildStamp);
    switch (verdict.Outcome) {
      case TUpdateOutcome::Newer:
        lNewVersion->SetCaption(NewVersionText(GetLangText(102), verdict.Version));
        GrowForTheText();
        break;
      case TUpdateOutcome::NotNewer:
        if (FShowUpdateMsg) PlatformUI().ShowMessage(GetLangText(100), FTitle, MsgIcon::Information);
        FTerminate = true;
        break;
      case TUpdateOutcome::Unusable:
        // Nothing is left to announce after the error box: end like the
        // other outcomes without a newer version.
        PlatformUI().ShowMessage(GetLangText(103), FTitle, MsgIcon::Error);
        FTerminate = true;
        break;
    }
  } catch (...) {
    FTerminate = true;
  }
}

// A text that needs more rows than the label has makes the label and the
// window taller by what is missing, the buttons moving down with them; the
// width stays.
void TfMain::GrowForTheText() {
  const int missing = lNewVersion->GetTextRect().height() - lNewVersion->height();
  if (missing <= 0) return;
  lNewVersion->resize(lNewVersion->width(), lNewVersion->height() + missing);
  for (QPushButton* button : {btnUpdate, btnCancel}) button->move(button->x(), button->y() + missing);
  setFixedSize(width(), height() + missing);
  move(x(), y() - missing / 2);
}

void TfMain::btnUpdateClick() { QDesktopServices::openUrl(QUrl(ToQ(kCheckerHomepage))); }

void TfMain::btnCancelClick() { close(); }

}  // namespace orvel
