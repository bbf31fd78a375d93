// A language definition (".syn") read from any bytes, then asked about the
// words of its own lines: the keyword index must agree with the groups'
// keyword lists, and answers stay within the keyword styles.
#include "fuzz/FuzzSupport.h"
#include "viewer/highlight/DataFiles.h"
#include "viewer/highlight/SynSyntax.h"

using namespace orvel;

namespace {

void AskAbout(const TOVSynLangSyntax& syntax, std::u16string_view word) {
  for (int context = 0; context < 3; ++context) {
    const int16_t id = syntax.GetStyleIDOf(word.data(), word.size(), context);
    ORVEL_FUZZ_CHECK(id == 0 || (id >= ssItem0 && id < ssItem0 + kKeywordGroups));
  }
  for (int g = 0; g < kKeywordGroups; ++g) {
    const TOVSynKeywordGroup& group = syntax.GetItems(g);
    if (!group.Keywords) continue;
    const bool listed = group.Keywords->IndexOf(word) >= 0;
    ORVEL_FUZZ_CHECK(syntax.GroupHolds(g, word.data(), word.size()) == listed);
    if (listed && !word.empty()) ORVEL_FUZZ_CHECK(syntax.MayBeginKeyword(word[0]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::u16string> lines =
      SplitUtf8Lines(std::string_view(reinterpret_cast<const char*>(data), size));
  TOVSynLangSyntax syntax;
  syntax.LoadFromLines(lines);
  ORVEL_FUZZ_CHECK(syntax.Delimiters.size() <= kMaxDelimiters);
  ORVEL_FUZZ_CHECK(syntax.BlockComment1S.size() <= kMaxBlockCommentText);
  ORVEL_FUZZ_CHECK(syntax.LineComment1.size() <= kMaxLineCommentText);
  ORVEL_FUZZ_CHECK(syntax.LangBraceS.size() <= kMaxLangBraceText);
  for (int g = 0; g < kKeywordGroups; ++g) ORVEL_FUZZ_CHECK(syntax.GetItems(g).Name.size() <= kMaxGroupName);

  // Every keyword of every group, and every blank-separated word of the
  // file, as a look-up.
  for (int g = 0; g < kKeywordGroups; ++g) {
    const TOVSynKeywordGroup& group = syntax.GetItems(g);
    if (!group.Keywords) continue;
    for (int32_t k = 0; k < group.Keywords->GetCount(); ++k) {
      ORVEL_FUZZ_CHECK(syntax.GroupHolds(g, group.Keywords->Get(k), size_t(group.Keywords->GetLength(k))));
      AskAbout(syntax, group.Keywords->GetView(k));
    }
  }
  for (const std::u16string& line : lines) {
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
      if (i < line.size() && !syntax.IsDelimiter(line[i]) && line[i] != u' ') continue;
      AskAbout(syntax, std::u16string_view(line).substr(start, i - start));
      start = i + 1;
    }
  }
  return 0;
}
