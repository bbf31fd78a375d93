#include "viewer/highlight/SynSyntax.h"

#include <algorithm>
#include <optional>

#include "platform/Compare.h"
#include "platform/Errors.h"
#include "viewer/highlight/DataFiles.h"

namespace orvel {
namespace {

// A whole number as the settings write it (blanks before it, a sign, and
// decimal digits); anything else counts as 0.
int64_t NumberValue(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
  if (i == s.size()) return 0;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < u'0' || s[i] > u'9') return 0;
    v = std::min<int64_t>(v * 10 + (s[i] - u'0'), INT32_MAX);
  }
  return negative ? -v : v;
}

bool IsHeader(const std::u16string& line) { return line.size() >= 7 && line.starts_with(u"#Item"); }

std::u16string GroupName(const std::u16string& header) {
  size_t open = header.find(u'"');
  if (open == std::u16string::npos) return {};
  size_t close = header.find(u'"', open + 1);
  if (close == std::u16string::npos) return {};
  return header.substr(open + 1, std::min(close - open - 1, kMaxGroupName));
}

}  // namespace

void TOVSynLangSyntax::Init() {
  CaseSensitive = HTML_LANG = false;
  Delimiters.clear();
  BlockComment1S.clear();
  BlockComment1E.clear();
  BlockComment2S.clear();
  BlockComment2E.clear();
  LineComment1.clear();
  LineComment2.clear();
  StringChar1 = StringChar2 = EscapeChar1 = EscapeChar2 = 0;
  LangBraceS.clear();
  LangBraceE.clear();
  for (TOVSynKeywordGroup& g : FGroups) g = TOVSynKeywordGroup{};
  std::fill(std::begin(FClass), std::end(FClass), uint8_t(0));
  FClass[u' '] = kBlank;
  BuildIndex();
}

bool TOVSynLangSyntax::LoadFromFile(const std::string& path) {
  std::vector<std::u16string> lines;
  if (!ReadUtf8Lines(path, lines)) return false;
  LoadFromLines(lines);
  return true;
}

void TOVSynLangSyntax::LoadFromLines(const std::vector<std::u16string>& lines) {
  Init();
  ReadSettings(lines);
  ReadGroups(lines);
  BuildIndex();
}

void TOVSynLangSyntax::ReadSettings(const std::vector<std::u16string>& lines) {
  auto text = [&](const char16_t* key, size_t capacity) {
    std::optional<std::u16string_view> v = FindKeyValue(lines, key);
    return v ? std::u16string(v->substr(0, capacity)) : std::u16string();
  };
  auto flag = [&](const char16_t* key) {
    std::optional<std::u16string_view> v = FindKeyValue(lines, key);
    return v && NumberValue(*v) != 0;
  };
  auto character = [&](const char16_t* key) {
    std::optional<std::u16string_view> v = FindKeyValue(lines, key);
    return v && !v->empty() ? v->front() : char16_t(0);
  };
  CaseSensitive = flag(u"CaseSensitive");
  HTML_LANG = flag(u"HTML_LANG");
  Delimiters = text(u"Delimiters", kMaxDelimiters);
  BlockComment1S = text(u"BlockComment1S", kMaxBlockCommentText);
  BlockComment1E = text(u"BlockComment1E", kMaxBlockCommentText);
  BlockComment2S = text(u"BlockComment2S", kMaxBlockCommentText);
  BlockComment2E = text(u"BlockComment2E", kMaxBlockCommentText);
  LineComment1 = text(u"LineComment1", kMaxLineCommentText);
  LineComment2 = text(u"LineComment2", kMaxLineCommentText);
  StringChar1 = character(u"StringChar1");
  StringChar2 = character(u"StringChar2");
  EscapeChar1 = character(u"EscapeChar1");
  EscapeChar2 = character(u"EscapeChar2");
  LangBraceS = text(u"LangBraceS", kMaxLangBraceText);
  LangBraceE = text(u"LangBraceE", kMaxLangBraceText);
  std::sort(Delimiters.begin(), Delimiters.end());
  for (char16_t c : Delimiters) FClass[c] |= kDelimiter;
  for (const std::u16string* s : {&BlockComment1S, &BlockComment2S, &LineComment1, &LineComment2})
    if (!s->empty()) FClass[(*s)[0]] |= kOpener;
  if (StringChar1) FClass[StringChar1] |= kOpener;
  if (StringChar2) FClass[StringChar2] |= kOpener;
}

void TOVSynLangSyntax::ReadGroups(const std::vector<std::u16string>& lines) {
  int next = 0;
  TOVSynKeywordGroup* current = nullptr;  // the group whose keyword lines follow
  for (const std::u16string& line : lines) {
    if (IsHeader(line)) {
      current = next < kKeywordGroups ? &FGroups[next++] : nullptr;
      if (!current) continue;
      current->Name = GroupName(line);
      current->PriorStr1 = line.find(u"PriorStr1") != std::u16string::npos;
      current->PriorStr2 = line.find(u"PriorStr2") != std::u16string::npos;
      current->StartWith = line.find(u"StartWith") != std::u16string::npos;
      if (!NamesOnly) {
        current->Keywords = std::make_unique<TOVHashedStringList>();
        current->Keywords->SetCaseSensitive(CaseSensitive);
      }
    } else if (current && current->Keywords && !line.empty()) {
      // Split as the line list's delimited text splits at blanks: runs of
      // blanks separate words, and a leading blank yields an empty word.
      TOVStringList words;
      words.SetDelimitedText(line);
      current->Keywords->AddStrings(words);
    }
  }
}

void TOVSynLangSyntax::BuildIndex() {
  FIndex.Clear(CaseSensitive);
  FStartWithGroups = 0;
  FPrefixLengths.clear();
  FFirstChars.reset();
  FAnyFirst = false;
  int used = 0;
  while (used < kKeywordGroups && FGroups[used].Keywords) ++used;
  for (int g = 0; g < used; ++g) {
    const TOVHashedStringList& list = *FGroups[g].Keywords;
    if (FGroups[g].StartWith) FStartWithGroups |= 1u << g;
    for (int32_t k = 0; k < list.GetCount(); ++k) {
      std::u16string_view word = list.GetView(k);
      FIndex.Add(word, g);
      if (word.empty()) {
        FAnyFirst = true;
      } else {
        FFirstChars.set(word[0]);
        if (!CaseSensitive) {
          FFirstChars.set(FoldChar(word[0]));
          FFirstChars.set(UpperChar(word[0]));
        }
      }
      if (FGroups[g].StartWith &&
          std::find(FPrefixLengths.begin(), FPrefixLengths.end(), word.size()) == FPrefixLengths.end())
        FPrefixLengths.push_back(uint32_t(word.size()));
    }
  }
  // A context stops at the first group that does not take part in it.
  FGroupLimit[0] = FGroupLimit[1] = FGroupLimit[2] = used;
  for (int g = used - 1; g >= 0; --g) {
    if (!FGroups[g].PriorStr1) FGroupLimit[1] = g;
    if (!FGroups[g].PriorStr2) FGroupLimit[2] = g;
  }
}

const TOVSynKeywordGroup& TOVSynLangSyntax::GetItems(int index) const {
  if (index < 0 || index >= kKeywordGroups) ThrowRangeError(u"TOVSynLangSyntax.GetItems", index);
  return FGroups[index];
}

int16_t TOVSynLangSyntax::GetStyleIDOf(const char16_t* word, int context) const {
  return GetStyleIDOf(word, std::char_traits<char16_t>::length(word), context);
}

// Groups are consulted in order: the first group that holds the word
// exactly wins at once; a StartWith group whose keyword begins the word
// holds only until a later group matches. So the answer is the first exact
// group, else the last matching StartWith group, among the groups that take
// part in the context.
int16_t TOVSynLangSyntax::GetStyleIDOf(const char16_t* word, size_t n, int context) const {
  const int limit = FGroupLimit[context];
  if (limit == 0) return 0;
  const uint32_t inContext = (1u << limit) - 1;
  const uint32_t exact = FIndex.GroupsOf(word, n) & ~FStartWithGroups & inContext;
  if (exact) return int16_t(ssItem0 + __builtin_ctz(exact));
  uint32_t prefix = 0;
  if (FStartWithGroups & inContext) {
    for (uint32_t len : FPrefixLengths)
      if (len <= n) prefix |= FIndex.GroupsOf(word, len);
    prefix &= FStartWithGroups & inContext;
  }
  return prefix ? int16_t(ssItem0 + 31 - __builtin_clz(prefix)) : int16_t(0);
}

bool TOVSynLangSyntax::GroupHolds(int index, const char16_t* word, size_t n) const {
  return (FIndex.GroupsOf(word, n) >> index) & 1;
}

}  // namespace orvel
