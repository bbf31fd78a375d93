// The settings file "OrvelReader.ini" read from any text: every section and
// key can be read, and the text it writes back reads as the same settings.
#include "fuzz/FuzzSupport.h"
#include "viewer/app/IniFile.h"

using namespace orvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path =
      fuzz::WriteScratchFile("OrvelReader.ini", std::string_view(reinterpret_cast<const char*>(data), size));
  TMemIniFile ini(path);
  for (const std::string& section : ini.GetSections()) {
    ORVEL_FUZZ_CHECK(ini.SectionExists(section));
    const std::vector<std::string> keys = ini.ReadSection(section);
    ORVEL_FUZZ_CHECK(keys.size() == ini.ReadSectionValues(section).size());
    for (const std::string& key : keys) {
      ini.ReadString(section, key, "");
      ini.ReadInteger(section, key, 0);
      ini.ReadBool(section, key, false);
    }
  }

  // What UpdateFile would write reads back as the same content.
  const std::string text = ini.GetText();
  TMemIniFile again(ini.GetFileName() + ".none");
  again.SetText(text);
  ORVEL_FUZZ_CHECK(again.GetText() == text);

  // An integer written reads back as itself.
  int32_t value = 0;
  if (size >= 4) std::memcpy(&value, data, 4);
  again.WriteInteger("Option", "FuzzValue", value);
  ORVEL_FUZZ_CHECK(again.ReadInteger("Option", "FuzzValue", value ^ 1) == value);
  return 0;
}
