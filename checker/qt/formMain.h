#pragma once
// renewscout's window. Its construction does the whole job: read the command
// line, load the language file, download and judge the update information,
// and tell the user. The window is shown only to announce a newer version;
// otherwise GetTerminate() is true and the program ends without it.
#include <QDialog>
#include <string>
#include <vector>

#include "checker/HttpGet.h"

class QPushButton;

namespace orvel {

class TOVLabel;

// The homepage: caption and target of the update button.
extern const char16_t kCheckerHomepage[];

class TfMain : public QDialog {
  Q_OBJECT
 public:
  // argv: the command line, program path first. appDir: renewscout's folder
  // (language files, "tester.id").
  TfMain(const std::vector<std::u16string>& argv, const std::string& appDir, const THttpLimits& limits = {},
         QWidget* parent = nullptr);

  bool GetTerminate() const { return FTerminate; }
  bool GetTester() const { return FTester; }
  bool GetShowUpdateMsg() const { return FShowUpdateMsg; }
  const std::u16string& GetTitle() const { return FTitle; }
  const std::u16string& GetVersion() const { return FVersion; }

  void LoadLanguage(const std::u16string& name);
  std::u16string GetLangText(int id) const;
  void RunCheck();
  void GrowForTheText();

  TOVLabel* lNewVersion;
  QPushButton* btnUpdate;
  QPushButton* btnCancel;

 private:
  void btnUpdateClick();
  void btnCancelClick();

  std::u16string FTitle, FBuildStamp, FVersion, FUpdateURL, FLanguage;
  bool FShowUpdateMsg = false;
  bool FTerminate = false;
  bool FTester = false;
  std::string FAppDir;
  std::vector<std::u16string> FLangList;
  THttpLimits FLimits;
};

}  // namespace orvel
