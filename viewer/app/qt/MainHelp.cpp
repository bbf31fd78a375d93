// TMainForm: the Help menu. The help pages and the maker's pages open in
// the desktop's programs for them; the update check is renewscout's.
#include <QDesktopServices>
#include <QUrl>

#include "platform/ProgramFolder.h"
#include "viewer/app/qt/About.h"
#include "viewer/app/qt/Main.h"
#include "viewer/app/qt/WebLinks.h"

namespace orvel {

namespace {

// Whether the desktop finds a program for it is not ours to report: a
// missing page shows whatever the browser shows.
void OpenHelpPage(const char* relative) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(orvel::DataFilePath(relative))));
}

void OpenLink(const QUrl& url) {
  if (!url.isEmpty()) QDesktopServices::openUrl(url);
}

}  // namespace

void TMainForm::HowtoAddLanguage1Click() { OpenHelpPage("help/addlang_en.htm"); }
void TMainForm::Shortcuts1Click() { OpenHelpPage("help/shortcut_en.htm"); }
void TMainForm::VisitHomepage1Click() { OpenLink(HomepageUrl()); }
void TMainForm::SendEmail1Click() { OpenLink(MailUrl()); }
void TMainForm::miDonationClick() { OpenLink(DonationUrl(HomepageUrl())); }

// With the switch "showupdatemsg": the user also hears that nothing newer
// exists.
void TMainForm::miCheckUpdateClick() { LaunchChecker(false); }

void TMainForm::About1Click() {
  TfAbout about(this);
  about.exec();
}

}  // namespace orvel
