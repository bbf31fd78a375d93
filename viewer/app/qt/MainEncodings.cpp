// TMainForm: the encoding picked for a file from the Encoding menu,
// remembered with the recent files and used when the file is opened again.
#include "platform/CodePage.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/qt/Main.h"

namespace orvel {

TOVTextEncoding TMainForm::GetRememberedEncoding(const std::string& path) const {
  return RememberedEncoding(FRecentEncodings, path);
}

void TMainForm::ReadRecentEncodings() {
  FRecentEncodings = FIniFile->ReadSectionValues(kRecentEncodingSection);
  FRecentEncodingsAtStart = FRecentEncodings;
}

void TMainForm::WriteRecentEncodings() {
  TMemIniFile& ini = *FIniFile;
  const TMemIniFile onDisk(ini.GetFileName());
  ini.WriteSectionLines(kRecentEncodingSection,
                        MergeRecentEncodings(onDisk.ReadSectionValues(kRecentEncodingSection),
                                             FRecentEncodingsAtStart, FRecentEncodings, FRecentFiles));
}

}  // namespace orvel
