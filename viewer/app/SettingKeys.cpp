#include "viewer/app/SettingKeys.h"

namespace orvel {
namespace {

using namespace settings;

constexpr TSettingKey kAll[] = {
    WindowMax,  WindowLeft, WindowTop, WindowWidth,  WindowHeight,    WordWrap,  ShowLineNum, TabWidth,
    LeftMargin, TopMargin,  LineSpace, Wheel,        AutoScroll,      EscAction, CheckUpdate, CodePage,
    BitmapFont, ForeColor,  BackColor, LineNumColor, LineNumBack,     WFontName, WFontSize,   WFontStyle,
    HanFont,    EngFont,    SpcFont,   KsgFont,      SynHighlighting,
};

const char* DefaultOf(const TSettingKey& key, bool dialog) { return dialog ? key.DialogDefault : key.Default; }

int32_t DefaultInt(const TSettingKey& key, bool dialog) {
  int32_t v = 0;
  ParseIniInteger(DefaultOf(key, dialog), v);
  return v;
}

}  // namespace

std::span<const TSettingKey> AllSettingKeys() { return kAll; }

bool ReadSettingBool(const TMemIniFile& ini, const TSettingKey& key, bool dialog) {
  return ini.ReadBool(key.Section, key.Key, DefaultInt(key, dialog) != 0);
}

int32_t ReadSettingInt(const TMemIniFile& ini, const TSettingKey& key, bool dialog) {
  return ini.ReadInteger(key.Section, key.Key, DefaultInt(key, dialog));
}

std::string ReadSettingText(const TMemIniFile& ini, const TSettingKey& key, bool dialog) {
  return ini.ReadString(key.Section, key.Key, DefaultOf(key, dialog));
}

void WriteSettingBool(TMemIniFile& ini, const TSettingKey& key, bool value) {
  ini.WriteBool(key.Section, key.Key, value);
}

void WriteSettingInt(TMemIniFile& ini, const TSettingKey& key, int32_t value) {
  ini.WriteInteger(key.Section, key.Key, value);
}

void WriteSettingText(TMemIniFile& ini, const TSettingKey& key, std::string_view value) {
  ini.WriteString(key.Section, key.Key, value);
}

}  // namespace orvel
