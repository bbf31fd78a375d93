// What the values of the settings file mean, for any file: colours are
// 24-bit and print back as themselves, the window lands on a screen, the
// recent list keeps its newest ten and remembers the rows it is given, and
// the find history holds at most twenty texts, no two alike.
#include <algorithm>

#include "fuzz/FuzzSupport.h"
#include "platform/Compare.h"
#include "platform/Utf.h"
#include "viewer/app/FileOpening.h"
#include "viewer/app/IniFile.h"
#include "viewer/app/Search.h"
#include "viewer/app/SettingKeys.h"
#include "viewer/app/WindowPlacement.h"
#include "viewer/highlight/SynStyle.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::TBytes in(data, size);
  // Up to three screens, from the first bytes.
  std::vector<TWindowRect> screens(in.Byte() % 4);
  for (TWindowRect& s : screens)
    s = {int32_t(int16_t(in.Word())), int32_t(int16_t(in.Word())), int32_t(in.Word()), int32_t(in.Word())};
  TMemIniFile ini("");
  ini.SetText(in.Rest());

  for (const TSettingKey& key : AllSettingKeys()) {
    for (bool dialog : {false, true}) {
      ReadSettingBool(ini, key, dialog);
      ReadSettingInt(ini, key, dialog);
      const std::string text = ReadSettingText(ini, key, dialog);
      if (key.Type != TSettingType::Colour) continue;
      const TColor color = HexCodeToColor(FromUtf8(text));
      ORVEL_FUZZ_CHECK(color <= 0xFFFFFF);
      ORVEL_FUZZ_CHECK(HexCodeToColor(ColorToHexCode(color)) == color);
    }
  }

  const TWindowRect stored{ReadSettingInt(ini, settings::WindowLeft), ReadSettingInt(ini, settings::WindowTop),
                           ReadSettingInt(ini, settings::WindowWidth), ReadSettingInt(ini, settings::WindowHeight)};
  const TWindowRect shown = FitWindowPlacement(stored, screens);
  // On a screen with room, or as stored when no screen has any.
  bool anyRoom = false, onOne = false;
  for (const TWindowRect& s : screens) {
    if (s.Width <= 0 || s.Height <= 0) continue;
    anyRoom = true;
    onOne = onOne || (shown.Width >= 1 && shown.Height >= 1 && shown.Left >= s.Left && shown.Top >= s.Top &&
                      int64_t(shown.Left) + shown.Width <= int64_t(s.Left) + s.Width &&
                      int64_t(shown.Top) + shown.Height <= int64_t(s.Top) + s.Height);
  }
  ORVEL_FUZZ_CHECK(anyRoom ? onOne : shown == stored);

  TRecentFiles recent = NewestRecent(ini.ReadSectionValues(settings::kRecent));
  ORVEL_FUZZ_CHECK(recent.size() <= size_t(settings::kMaxRecent));
  for (const std::string& line : ini.ReadSectionValues(settings::kRecent)) {
    const std::string path = RecentPath(line);
    const int32_t row = int32_t(line.size() % 1000);
    // A hand-edited list may name a file twice; the first entry is found.
    const bool once =
        std::count_if(recent.begin(), recent.end(), [&](const std::string& r) { return RecentPath(r) == path; }) <= 1;
    RememberTopIndex(recent, path, row);
    ORVEL_FUZZ_CHECK(recent.size() <= size_t(settings::kMaxRecent));
    if (once) ORVEL_FUZZ_CHECK(GetSavedTopIndex(recent, path) == row);
    if (recent.size() > 64) break;
  }

  std::vector<std::u16string> history;
  for (const std::string& line : ini.ReadSectionValues(settings::kFindHistory)) {
    const size_t eq = line.find('=');
    AddToFindHistory(history, FromUtf8(eq == std::string::npos ? line : line.substr(eq + 1)));
    ORVEL_FUZZ_CHECK(history.size() <= kFindHistoryMax);
  }
  for (size_t i = 0; i < history.size(); ++i)
    for (size_t j = i + 1; j < history.size(); ++j) ORVEL_FUZZ_CHECK(!EqualsIgnoreCase(history[i], history[j]));
  return 0;
}
