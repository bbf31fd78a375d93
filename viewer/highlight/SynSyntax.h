#pragma once
// The definition of one language (a ".syn" file): word delimiters, comments,
// strings, the HTML embedding and up to ten named keyword groups.
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/document/Ovstrings.h"
#include "viewer/highlight/KeywordIndex.h"
#include "viewer/highlight/SynStyle.h"

namespace orvel {

// Capacities of the definition's texts; longer values are cut to them.
constexpr size_t kMaxDelimiters = 63;
constexpr size_t kMaxBlockCommentText = 15;
constexpr size_t kMaxLineCommentText = 7;
constexpr size_t kMaxLangBraceText = 15;
constexpr size_t kMaxGroupName = 31;
// Longest word, tag, attribute or entity that gets a style; longer runs are
// passed over unstyled.
constexpr int32_t kMaxTokenLength = 511;

struct TOVSynKeywordGroup {
  std::u16string Name;
  bool PriorStr1 = false;                         // also highlighted inside strings of kind 1
  bool PriorStr2 = false;                         // ... of kind 2
  bool StartWith = false;                         // a word belongs when it begins with a keyword
  std::unique_ptr<TOVHashedStringList> Keywords;  // null: group not in use
};

class TOVSynLangSyntax {
 public:
  TOVSynLangSyntax() { Init(); }
  TOVSynLangSyntax(const TOVSynLangSyntax&) = delete;
  TOVSynLangSyntax& operator=(const TOVSynLangSyntax&) = delete;

  bool CaseSensitive = false;
  bool HTML_LANG = false;
  std::u16string Delimiters;  // sorted by code unit
  std::u16string BlockComment1S, BlockComment1E;
  std::u16string BlockComment2S, BlockComment2E;
  std::u16string LineComment1, LineComment2;
  char16_t StringChar1 = 0, StringChar2 = 0;
  char16_t EscapeChar1 = 0, EscapeChar2 = 0;
  std::u16string LangBraceS, LangBraceE;
  // When set before loading, groups get their names and flags only.
  bool NamesOnly = false;

  // Empties every field and group; NamesOnly is kept.
  void Init();
  // Reads a definition file; when no file exists at path the definition is
  // left as it is. Returns whether a file was read.
  bool LoadFromFile(const std::string& path);
  // The same from the file's lines (for tests and tools).
  void LoadFromLines(const std::vector<std::u16string>& lines);

  // Group 0-9; throws ERangeError for any other index.
  const TOVSynKeywordGroup& GetItems(int index) const;
  bool IsDelimiter(char16_t ch) const { return FClass[ch] & kDelimiter; }
  // A blank or a delimiter: what ends a word.
  bool EndsWord(char16_t ch) const { return FClass[ch] & (kDelimiter | kBlank); }

  // Context 0: ordinary text, 1 / 2: inside a string of kind 1 / 2.
  // Returns the local style ID (7-16) of the word's keyword group, or 0.
  int16_t GetStyleIDOf(const char16_t* word, int context) const;
  int16_t GetStyleIDOf(const char16_t* word, size_t n, int context) const;
  // Whether group index holds exactly this word (its keyword list's
  // IndexOf), whatever its StartWith flag.
  bool GroupHolds(int index, const char16_t* word, size_t n) const;
  // Whether strings of kind 1 / 2 look their words up at all.
  bool LooksUpInString(int kind) const { return FGroupLimit[kind] > 0; }
  // False when no keyword of any group can begin with ch, so a token that
  // begins with it needs no look-up.
  bool MayBeginKeyword(char16_t ch) const { return FAnyFirst || FFirstChars[ch]; }
  // False when ch begins no comment and no string.
  bool MayOpen(char16_t ch) const { return FClass[ch] & kOpener; }

 private:
  void ReadSettings(const std::vector<std::u16string>& lines);
  void ReadGroups(const std::vector<std::u16string>& lines);
  void BuildIndex();

  TOVSynKeywordGroup FGroups[kKeywordGroups];
  // What each character can be, for the walks: one load per character.
  enum : uint8_t { kDelimiter = 1, kBlank = 2, kOpener = 4 };
  uint8_t FClass[65536];
  // The look-up structure derived from the groups when a file is loaded.
  TKeywordIndex FIndex;
  uint32_t FStartWithGroups = 0;         // bit g: group g is a StartWith group
  std::vector<uint32_t> FPrefixLengths;  // lengths of StartWith keywords
  int FGroupLimit[3] = {0, 0, 0};        // groups consulted per context
  std::bitset<65536> FFirstChars;
  bool FAnyFirst = false;  // an empty keyword exists: every character may begin one
};

}  // namespace orvel
