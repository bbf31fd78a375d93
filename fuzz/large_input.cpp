// Every parser of outside input fed a large input made from a small piece:
// a million short lines, one line of a megabyte, or many lines that repeat
// one name. A path that does work per line for every line (a full scan per
// line, one step at a time off the front of a list) shows as a time-out.
#include "checker/LangFile.h"
#include "checker/UpdateInfo.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Utf.h"
#include "viewer/app/FileOpening.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/RecentMerge.h"
#include "viewer/app/Search.h"
#include "viewer/app/SettingKeys.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/highlight/DataFiles.h"
#include "viewer/highlight/LangLinks.h"
#include "viewer/highlight/SynStyle.h"
#include "viewer/highlight/SynSyntax.h"

using namespace orvel;

namespace {

constexpr size_t kLarge = size_t(1) << 20;

// The piece over and over, as lines (joined by line ends, each with a
// number of its own when numbered) or as one line.
std::string Grow(std::string_view piece, uint8_t shape) {
  std::string text;
  text.reserve(kLarge + 64);
  for (size_t i = 0; text.size() < kLarge; ++i) {
    if (shape % 3 == 0) text += std::to_string(i);  // distinct names and keys
    text += piece;
    if (shape % 3 != 2) text += shape & 4 ? "\r\n" : "\n";
    if (piece.empty() && shape % 3 == 2) text += 'x';
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InstallSilentUI();
  fuzz::TBytes in(data, size);
  const uint8_t parser = in.Byte(), shape = in.Byte();
  const std::string_view piece = in.Rest().substr(0, 64);
  const std::string text = Grow(piece, shape);

  switch (parser % 9) {
    case 0: ParseLangLinks(SplitUtf8Lines(text)); break;
    case 1: {  // the settings file, with its lists taken as the viewer takes them
      TMemIniFile ini("");
      ini.SetText("[Recent]\n" + text + "[FindHistory]\n" + text);
      TRecentFiles recent = NewestRecent(ini.ReadSectionValues(settings::kRecent));
      RememberTopIndex(recent, "/new", 1);
      // A list of any length, as closing a file meets it.
      TRecentFiles all = ini.ReadSectionValues(settings::kRecent);
      RememberTopIndex(all, "/new", 1);
      // The merge at exit with the file's list as another viewer left it.
      MergeRecentFiles(all, NewestRecent(ini.ReadSectionValues(settings::kRecent)), recent);
      std::vector<std::u16string> history;
      for (const std::string& line : ini.ReadSectionValues(settings::kFindHistory)) {
        AddToFindHistory(history, FromUtf8(line));
        if (history.size() >= kFindHistoryMax) break;
      }
      ini.GetText();
      break;
    }
    case 2: {
      TOVSynLangStyle style;
      style.LoadFromFile(fuzz::WriteScratchFile("large.sty", text));
      break;
    }
    case 3: {
      TOVSynLangSyntax syntax;
      syntax.LoadFromLines(SplitUtf8Lines(text));
      break;
    }
    case 4: {
      TOVSynStringList list;
      list.SetTextStr(text.data(), int64_t(text.size()));
      break;
    }
    case 5: {
      TOVSynStringList list;
      list.SetUtf8TextStr(text.data(), int64_t(text.size()));
      break;
    }
    case 6: {
      TOVSynStringList list;
      std::u16string units = FromUtf8(text);
      list.SetUnicodeTextStr(units.data(), int64_t(units.size() * 2));
      break;
    }
    case 7: DecodeLangFile(text); break;
    case 8:
      JudgeUpdateInfo(text, u"202612240000");
      GetCommandLineFile(text);
      break;
  }
  return 0;
}
