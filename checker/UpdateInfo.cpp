#include "checker/UpdateInfo.h"

#include "checker/TextLines.h"
#include "platform/CodePage.h"
#include "platform/Compare.h"
#include "platform/StringTable.h"

namespace orvel {

TUpdateVerdict JudgeUpdateInfo(std::string_view bytes, std::u16string_view buildStamp) {
  TUpdateVerdict verdict;
  const std::vector<std::u16string> lines = SplitTextLines(AnsiToWide(bytes));
  const std::u16string_view signature(kUpdateSignature);
  if (lines.size() < 3 || std::u16string_view(lines[0]).substr(0, signature.size()) != signature) return verdict;
  verdict.Outcome = CompareText(lines[1], buildStamp) > 0 ? TUpdateOutcome::Newer : TUpdateOutcome::NotNewer;
  verdict.Version = lines[2];
  return verdict;
}

std::u16string UpdateAddress(std::u16string_view url, bool tester) {
  std::u16string address(url);
  if (tester) address += u".test";
  return address;
}

std::u16string NewVersionText(std::u16string_view format, std::u16string_view version) {
  return CutText(ReplaceFirst(format, u"%s", version), kMaxLabelText);
}

}  // namespace orvel
