#pragma once
// The in-memory settings object: a text file of [sections] and key=value
// lines, read whole into memory, looked up and changed there, and written
// back whole on request. Texts are UTF-8 (the file is UTF-8 on disk).
//
// File rules:
// - Lines are trimmed of spaces and control characters at both ends; empty
//   lines and lines beginning with ';' are skipped; lines before the first
//   section are ignored.
// - "[name]" starts a section (name trimmed). A section name that occurs
//   twice makes two sections: look-ups and erasing use the first, writing
//   keeps both.
// - Other lines are split at the first '=' into a trimmed key and value; a
//   line without '=' is kept as it is and never matches a key.
// - Section and key names match without regard to case; of two equal keys
//   in a section the first is found.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

class TMemIniFile {
 public:
  // Reads the file; a missing or unreadable file gives an empty object.
  explicit TMemIniFile(std::string fileName);

  // The file exists but its last read failed (no read rights, an I/O
  // error, not a regular file): the object holds defaults, not the user's
  // settings, so UpdateFile refuses to write them over the file.
  bool GetReadFailed() const { return FReadFailed; }

  const std::string& GetFileName() const { return FFileName; }

  // Replaces the whole content with the file's. A missing file gives an
  // empty object; a file that exists but cannot be read leaves the content
  // as it was and returns false.
  bool Reload();
  // Replaces the whole content with the lines of a file text.
  void SetText(std::string_view text);
  // The file text that UpdateFile writes: each section as "[name]", its
  // lines, one empty line; lines end CR LF.
  std::string GetText() const;
  // Writes the file atomically (temporary file and rename), creating its
  // folder when missing; false with the old file intact on failure, and
  // without writing after a failed read.
  bool UpdateFile() const;

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;

  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  // Decimal with an optional sign, or hexadecimal after "0x", "0X", "x",
  // "X" or "$"; anything else (or a value beyond 32 bits) gives def.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
  // An integer; non-zero is true. A value that is not an integer gives def.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;

  // Replaces the value of an existing key in place; a new key goes to the
  // end of its section, a new section after the others.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  // The keys of a section, in order (empty for lines without '=').
  std::vector<std::string> ReadSection(std::string_view section) const;
  // The lines of a section as stored: "key=value", or the line itself.
  std::vector<std::string> ReadSectionValues(std::string_view section) const;
  // Removes the first section of that name.
  void EraseSection(std::string_view section);
  // EraseSection, then (unless lines is empty) a section of that name after
  // the others holding the lines as they are, so that two lines with one
  // key both stay.
  void WriteSectionLines(std::string_view section, const std::vector<std::string>& lines);
  void DeleteKey(std::string_view section, std::string_view key);
  // Every section name in file order, duplicates included.
  std::vector<std::string> GetSections() const;

 private:
  struct TSection {
    std::string Name;
    std::vector<std::string> Lines;
  };
  const TSection* Find(std::string_view section) const;
  TSection* Find(std::string_view section);
  TSection& FindOrAdd(std::string_view section);

  std::string FFileName;
  std::vector<TSection> FSections;
  bool FReadFailed = false;
};

// Reads an integer the way the settings file writes and reads them: see
// TMemIniFile::ReadInteger. False when text is not such an integer.
bool ParseIniInteger(std::string_view text, int32_t& value);

// Where "OrvelReader.ini" lives: in the program folder when that folder is
// writable or already holds the file, otherwise in
// $XDG_CONFIG_HOME/OrvelReader/ (default ~/.config/OrvelReader/). An
// installed copy always uses the latter, so it never writes under its
// prefix.
std::string SettingsFolder();
std::string SettingsFilePath();

}  // namespace orvel
