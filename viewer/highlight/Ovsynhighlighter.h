#pragma once
// The highlighter: assigns a style to every character of a document.
//
// It holds up to ten languages in numbered slots (slot 0 is the document's
// language; HTML pages add "HTML", "JS" and "CSS" while they are walked),
// each with its definition (SynSyntax.h) and style table (SynStyle.h) read
// from the syntax folder. Execute walks the whole document once and writes
// style marks into the styled line list: +ID on the first character of a
// span and -ID on its last, ID = slot * 17 + local style ID; a
// one-character span carries only -ID, and a span that runs to the end of
// the document may have no end mark. GetStyles and GetStyleNameOf read the
// colours and names of a global style ID back.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Progress.h"
#include "viewer/document/LineText.h"
#include "viewer/highlight/SynStyle.h"
#include "viewer/highlight/SynSyntax.h"

namespace orvel {

class TOVSynStringList;

class TOVSynHighlighter {
 public:
  // synDir: the folder that holds the ".syn" and ".sty" files; the user's
  // syntax folder is looked at first (SyntaxFiles.h).
  explicit TOVSynHighlighter(std::string synDir);
  virtual ~TOVSynHighlighter() = default;
  TOVSynHighlighter(const TOVSynHighlighter&) = delete;
  TOVSynHighlighter& operator=(const TOVSynHighlighter&) = delete;

  // Chooses the document's language (trimmed; empty switches highlighting
  // off) and loads its files. An unchanged name (letter case counts) does
  // nothing; to reload, set an empty name and then the name again.
  void SetLang(std::u16string_view name);
  const std::u16string& GetLang() const { return FLangName; }
  // Loads an embedded language into the next free slot, once.
  void AddLang(std::u16string_view name);
  // Reloads the files of every used slot.
  void Refresh();
  // Highlights lines completely. False when there is no language (or no
  // syntax folder); true otherwise, also for an empty list. With a
  // progress, the rows walked are reported; when it says stop, the run
  // ends, GetStopped says so and false is returned: every ID is then as
  // before the run (the run writes into fresh arrays and drops the old ones
  // only when it is done), or 0 where the lines changed meanwhile.
  bool Execute(TOVSynStringList* lines, IProgress* progress = nullptr);
  bool GetStopped() const { return FStopped; }
  // Chooses a language, its files read anew even when it is the one in
  // use, and highlights lines with it, as SetLang and Execute do. Stopped,
  // the language and slots in use before are back as they were with the
  // IDs (no language when the lines changed meanwhile).
  bool ExecuteLang(TOVSynStringList* lines, std::u16string_view name, IProgress* progress);
  // After lines were added at the end, or the last line replaced, from line
  // fromLine on: highlights again only from the last line start at which
  // the previous walk stood outside every construct, giving the same IDs as
  // Execute. Walks the whole document when there is no such line (HTML
  // pages, or a construct open since the first line).
  bool ExecuteFrom(TOVSynStringList* lines, int32_t fromLine);

  // Colours of a global style ID (black on white when its slot is not in
  // use).
  TOVSynStyleColors GetStyles(int16_t globalID) const;
  // "Normal" ... "HTMLValue" for local IDs 0-6, the keyword group's name
  // (possibly empty) for 7-16.
  std::u16string GetStyleNameOf(int16_t globalID) const;

  // The used slots: their count, and each one's language, definition and
  // style table.
  int32_t GetLangCount() const { return int32_t(FLangNames.size()); }
  const std::u16string& GetLangName(int32_t slot) const { return FLangNames[slot]; }
  const TOVSynLangSyntax& GetSyntax(int32_t slot) const { return *FSyntax[slot]; }
  TOVSynLangStyle& GetStyle(int32_t slot) { return *FStyles[slot]; }
  // The slot that holds a language (letter case ignored), or -1.
  int32_t SlotOf(std::u16string_view lang) const;
  const std::string& GetSynDir() const { return FSynDir; }

  // The walks, valid only inside Execute. Each moves (col, row) through the
  // document, which the walks share; see Ovsynhighlighter.cpp and
  // SynHtml.cpp.
  void ParseText(const char16_t* lang, const char16_t* endText, int32_t& col, int32_t& row);
  void ParseString(int32_t slot, int kind, int32_t& col, int32_t& row);
  void ParseBlockComment(int32_t slot, const char16_t* endText, int32_t& col, int32_t& row);
  void ParseHTML(const char16_t* lang, const char16_t* endText, int32_t& col, int32_t& row);

 private:
  // The language in use with its slots, set aside during ExecuteLang.
  struct TLangState {
    std::u16string LangName;
    std::unique_ptr<TOVSynLangSyntax> Syntax[kMaxLangSlots];
    std::unique_ptr<TOVSynLangStyle> Styles[kMaxLangSlots];
    std::vector<std::u16string> LangNames;
    TOVSynStringList* Lines = nullptr;
    int32_t ResumeRow = -1;
  };
  void SwapLang(TLangState& state);

  void LoadSlot(int32_t slot);
  void FreeSlots();
  std::string LangFile(const std::u16string& lang, const char* ext) const;

  // Document access during a walk.
  bool AtEnd(int32_t row, int32_t col) const;
  // The row the walk moves on to, or the line count when the run is to stop.
  int32_t NextRow(int32_t row);
  // A row stored as bytes is widened when the walk reads it, into one of a
  // few buffers used over and over, so the document is never widened as a
  // whole: the walk holds a row or two at a time, and a construct that
  // moves on over other rows is followed by a fresh read of the row it
  // ends on.
  std::u16string_view Line(int32_t row) const {
    const TLineText& t = FText[size_t(row)];
    if (t.Wide) return {t.Units(), t.size()};
    const TWidened& w = FWidened[FLastWidened];
    return w.Row == row ? std::u16string_view(w.Text) : Widened(row);
  }
  std::u16string_view Widened(int32_t row) const;
  void Mark(int32_t row, int32_t col, int32_t id) { FMarks[size_t(row)][col] = int16_t(id); }

  TOVSynStringList* FLines = nullptr;
  std::u16string FLangName;
  std::unique_ptr<TOVSynLangSyntax> FSyntax[kMaxLangSlots];
  std::unique_ptr<TOVSynLangStyle> FStyles[kMaxLangSlots];
  std::vector<std::u16string> FLangNames;
  std::string FSynDir;
  // The lines of FLines as stored and their style arrays, during Execute.
  std::vector<TLineText> FText;
  struct TWidened {
    int32_t Row = -1;
    std::u16string Text;
  };
  mutable std::array<TWidened, 8> FWidened;
  mutable size_t FLastWidened = 0;
  std::vector<int16_t*> FMarks;
  IProgress* FProgress = nullptr;
  int32_t FReportAt = 0;  // the row past which the next report is made
  bool FStopped = false;
  bool FStylesBack = false;  // a stopped run's IDs are those before it
  // The last row that the document's own walk began outside every
  // construct (ExecuteFrom resumes there); -1 while none is known. FResumeRow
  // is the row of the walk under way, FResumable whether it records rows.
  int32_t FResumeRow = -1;
  bool FResumable = false;
  void Walk(int32_t fromRow);
};

}  // namespace orvel
