#pragma once
// Every key of OrvelReader.ini with its type and defaults, so that the main
// window and the Options dialog read and write one table instead of
// scattering names and defaults. The lists [Recent], [FindHistory] and
// [Editors] are whole sections, named below.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "viewer/app/IniFile.h"

namespace orvel {

enum class TSettingType { Bool, Integer, Colour, Text };

struct TSettingKey {
  const char* Section;
  const char* Key;
  TSettingType Type;
  // Defaults as the file would hold them ("1", "10", "#000000", "Tahoma").
  // The Options dialog reads a few keys with defaults of its own.
  const char* Default;
  const char* DialogDefault;
  // The range the Options dialog accepts; Min == Max means no range.
  int32_t Min = 0;
  int32_t Max = 0;
};

namespace settings {

inline constexpr TSettingKey WindowMax{"Window", "Max", TSettingType::Bool, "0", "0"};
inline constexpr TSettingKey WindowLeft{"Window", "Left", TSettingType::Integer, "10", "10"};
inline constexpr TSettingKey WindowTop{"Window", "Top", TSettingType::Integer, "50", "50"};
inline constexpr TSettingKey WindowWidth{"Window", "Width", TSettingType::Integer, "500", "500"};
inline constexpr TSettingKey WindowHeight{"Window", "Height", TSettingType::Integer, "450", "450"};

inline constexpr TSettingKey WordWrap{"Option", "WordWrap", TSettingType::Bool, "0", "0"};
inline constexpr TSettingKey ShowLineNum{"Option", "ShowLineNum", TSettingType::Bool, "0", "0"};
inline constexpr TSettingKey TabWidth{"Option", "TabWidth", TSettingType::Integer, "4", "4", 0, 20};
inline constexpr TSettingKey LeftMargin{"Option", "LeftMargin", TSettingType::Integer, "2", "2", 0, 200};
inline constexpr TSettingKey TopMargin{"Option", "TopMargin", TSettingType::Integer, "2", "2", 0, 200};
inline constexpr TSettingKey LineSpace{"Option", "LineSpace", TSettingType::Integer, "2", "2", 0, 50};
inline constexpr TSettingKey Wheel{"Option", "Wheel", TSettingType::Integer, "3", "3", 0, 100};
inline constexpr TSettingKey AutoScroll{"Option", "AutoScroll", TSettingType::Integer, "1500", "1500", 10, 1000000};
// Escape key: 0 deselect, 1 minimise, 2 exit.
inline constexpr TSettingKey EscAction{"Option", "ESC", TSettingType::Integer, "0", "0"};
inline constexpr TSettingKey CheckUpdate{"Option", "CheckUpdate", TSettingType::Bool, "1", "1"};
// The code page that stands for the system ANSI code page: decoders, bitmap
// fonts and the hex view's character column.
inline constexpr TSettingKey CodePage{"Option", "CodePage", TSettingType::Integer, "949", "949"};

inline constexpr TSettingKey BitmapFont{"Style", "BitmapFont", TSettingType::Bool, "1", "1"};
inline constexpr TSettingKey ForeColor{"Style", "ForeColor", TSettingType::Colour, "#000000", "#000000"};
inline constexpr TSettingKey BackColor{"Style", "BackColor", TSettingType::Colour, "#FFFFFF", "#FFFFFF"};
inline constexpr TSettingKey LineNumColor{"Style", "LineNumColor", TSettingType::Colour, "#808080", "#666666"};
inline constexpr TSettingKey LineNumBack{"Style", "LineNumBack", TSettingType::Colour, "#FFFFFF", "#FFFFFF"};
inline constexpr TSettingKey WFontName{"Style", "WFontName", TSettingType::Text, "Tahoma", "Verdana"};
inline constexpr TSettingKey WFontSize{"Style", "WFontSize", TSettingType::Integer, "9", "9", 4, 50};
// Searched, with case, for "bold", "under" and "italic"; edited by hand only.
inline constexpr TSettingKey WFontStyle{"Style", "WFontStyle", TSettingType::Text, "", ""};
inline constexpr TSettingKey HanFont{"Style", "HanFont", TSettingType::Text, "Default", "Default"};
inline constexpr TSettingKey EngFont{"Style", "EngFont", TSettingType::Text, "Default", "Default"};
inline constexpr TSettingKey SpcFont{"Style", "SpcFont", TSettingType::Text, "Default", "Default"};
inline constexpr TSettingKey KsgFont{"Style", "KsgFont", TSettingType::Text, "Default", "Default"};
inline constexpr TSettingKey SynHighlighting{"Style", "SynHighlighting", TSettingType::Bool, "1", "1"};

// Whole sections: path=top row (oldest first, at most 10); search texts as
// "1", "2", ... (newest first, at most 20); display name=editor command.
inline constexpr const char* kRecent = "Recent";
inline constexpr const char* kFindHistory = "FindHistory";
inline constexpr const char* kEditors = "Editors";
inline constexpr int32_t kMaxRecent = 10;
inline constexpr int32_t kMaxFindHistory = 20;

}  // namespace settings

// Every single-valued key above, in the order of the file's sections.
std::span<const TSettingKey> AllSettingKeys();

// Typed reads with the key's main-window default (or its dialog default).
bool ReadSettingBool(const TMemIniFile& ini, const TSettingKey& key, bool dialog = false);
int32_t ReadSettingInt(const TMemIniFile& ini, const TSettingKey& key, bool dialog = false);
// Text and colour keys; a colour comes back as its "#RRGGBB" text.
std::string ReadSettingText(const TMemIniFile& ini, const TSettingKey& key, bool dialog = false);

void WriteSettingBool(TMemIniFile& ini, const TSettingKey& key, bool value);
void WriteSettingInt(TMemIniFile& ini, const TSettingKey& key, int32_t value);
void WriteSettingText(TMemIniFile& ini, const TSettingKey& key, std::string_view value);

}  // namespace orvel
