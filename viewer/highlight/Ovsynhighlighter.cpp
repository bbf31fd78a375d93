#include "viewer/highlight/Ovsynhighlighter.h"

#include <algorithm>
#include <utility>

#include "platform/Compare.h"
#include "platform/PlatformUI.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/highlight/CharScan.h"
#include "viewer/highlight/SyntaxFiles.h"

namespace orvel {
namespace {

constexpr int32_t kReportEvery = 1 << 14;  // rows between reports of progress

bool IsTrimmed(char16_t c) { return c <= u' '; }

bool StartsAt(std::u16string_view line, int32_t col, std::u16string_view text) {
  return line.size() - size_t(col) >= text.size() && line.substr(size_t(col), text.size()) == text;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

TOVSynHighlighter::TOVSynHighlighter(std::string synDir) : FSynDir(std::move(synDir)) {}

std::string TOVSynHighlighter::LangFile(const std::u16string& lang, const char* ext) const {
  return FindSyntaxFile(FSynDir, ToUtf8(lang) + ext);
}

void TOVSynHighlighter::LoadSlot(int32_t slot) {
  FStyles[slot]->LoadFromFile(LangFile(FLangNames[size_t(slot)], ".sty"));
  FSyntax[slot]->LoadFromFile(LangFile(FLangNames[size_t(slot)], ".syn"));
}

void TOVSynHighlighter::FreeSlots() {
  for (int i = 0; i < kMaxLangSlots; ++i) {
    FStyles[i].reset();
    FSyntax[i].reset();
  }
  FLangNames.clear();
  FResumeRow = -1;
}

int32_t TOVSynHighlighter::SlotOf(std::u16string_view lang) const {
  for (size_t i = 0; i < FLangNames.size(); ++i)
    if (EqualsIgnoreCase(FLangNames[i], lang)) return int32_t(i);
  return -1;
}

void TOVSynHighlighter::SetLang(std::u16string_view name) {
  if (name == FLangName) return;
  size_t b = 0, e = name.size();
  while (b < e && IsTrimmed(name[b])) ++b;
  while (e > b && IsTrimmed(name[e - 1])) --e;
  FLangName.assign(name.substr(b, e - b));
  FreeSlots();
  if (FLangName.empty()) return;
  FLangNames.push_back(FLangName);
  FStyles[0] = std::make_unique<TOVSynLangStyle>();
  FSyntax[0] = std::make_unique<TOVSynLangSyntax>();
  LoadSlot(0);
}

void TOVSynHighlighter::AddLang(std::u16string_view name) {
  if (FLangNames.empty() || SlotOf(name) >= 0 || FLangNames.size() >= size_t(kMaxLangSlots)) return;
  const int32_t slot = int32_t(FLangNames.size());
  FLangNames.emplace_back(name);
  FStyles[slot] = std::make_unique<TOVSynLangStyle>();
  FSyntax[slot] = std::make_unique<TOVSynLangSyntax>();
  LoadSlot(slot);
}

void TOVSynHighlighter::Refresh() {
  if (FSynDir.empty() || FLangName.empty()) return;
  for (int32_t slot = 0; slot < GetLangCount(); ++slot) LoadSlot(slot);
  FResumeRow = -1;
}

// IDs of slots that are not in use (marks left from an earlier language)
// read as black on white and unnamed groups rather than failing.
TOVSynStyleColors TOVSynHighlighter::GetStyles(int16_t globalID) const {
  const int slot = SlotOfStyle(globalID);
  if (globalID < 0 || slot >= GetLangCount()) return TOVSynStyleColors{};
  return FStyles[slot]->Get(LocalStyleOf(globalID));
}

std::u16string TOVSynHighlighter::GetStyleNameOf(int16_t globalID) const {
  const int local = LocalStyleOf(globalID);
  if (globalID < 0) return {};
  if (local < ssItem0) return StyleKeyName(local);
  const int slot = SlotOfStyle(globalID);
  return slot < GetLangCount() ? FSyntax[slot]->GetItems(local - ssItem0).Name : std::u16string();
}

bool TOVSynHighlighter::Execute(TOVSynStringList* lines, IProgress* progress) {
  FStopped = false;
  if (FSynDir.empty() || FLangName.empty() || FLangNames.empty()) return false;
  TOVSynStringList* const previousLines = std::exchange(FLines, lines);
  const int32_t previousResume = std::exchange(FResumeRow, -1);
  const int32_t count = lines->GetCount();
  if (count == 0) return true;
  BusyCursor busy;
  // A run that cannot be stopped clears the IDs in place; one that can
  // keeps the present IDs aside until it is done.
  TOVSynStringList::TStylesAside previous;
  if (progress) lines->SetStylesAside(previous);
  else lines->ClearStyles();
  FProgress = progress;
  FStopped = progress && !progress->Report(0, count);
  if (!FStopped) Walk(0);
  if (progress && !FStopped) FStopped = !progress->Report(count, count);
  FProgress = nullptr;
  if (!FStopped) return true;
  FStylesBack = lines->RestoreStyles(previous);
  // With the IDs, the row a later ExecuteFrom takes up is back too.
  FLines = FStylesBack ? previousLines : lines;
  FResumeRow = FStylesBack ? previousResume : -1;
  return false;
}

void TOVSynHighlighter::SwapLang(TLangState& state) {
  std::swap(FLangName, state.LangName);
  for (int i = 0; i < kMaxLangSlots; ++i) {
    std::swap(FSyntax[i], state.Syntax[i]);
    std::swap(FStyles[i], state.Styles[i]);
  }
  std::swap(FLangNames, state.LangNames);
  std::swap(FLines, state.Lines);
  std::swap(FResumeRow, state.ResumeRow);
}

bool TOVSynHighlighter::ExecuteLang(TOVSynStringList* lines, std::u16string_view name, IProgress* progress) {
  TLangState previous;
  SwapLang(previous);  // no language now, so SetLang reads every file
  SetLang(name);
  const bool done = Execute(lines, progress);
  if (!FStopped) return done;
  SwapLang(previous);
  // IDs cleared for lines that changed meanwhile fit no language.
  if (!FStylesBack) SetLang(u"");
  return false;
}

bool TOVSynHighlighter::ExecuteFrom(TOVSynStringList* lines, int32_t fromLine) {
  if (lines != FLines || FResumeRow < 0 || fromLine <= 0) return Execute(lines);
  FStopped = false;
  if (FSynDir.empty() || FLangName.empty() || FLangNames.empty()) return false;
  const int32_t count = lines->GetCount();
  const int32_t from = std::min(FResumeRow, fromLine);
  if (from >= count) return true;
  // Rows before from keep their IDs; the walk from there rewrites the rest.
  for (int32_t i = from; i < count; ++i)
    if (int32_t n = lines->GetLength(i)) std::fill_n(lines->GetStylesForWrite(i), n, int16_t(0));
  Walk(from);
  return true;
}

// The walk over rows fromRow.. of FLines (fromRow > 0 only where a previous
// walk stood outside every construct).
void TOVSynHighlighter::Walk(int32_t fromRow) {
  const int32_t count = FLines->GetCount();
  FText.assign(size_t(count), TLineText());
  FMarks.assign(size_t(count), nullptr);
  for (TWidened& w : FWidened) w.Row = -1;
  for (int32_t i = fromRow; i < count; ++i) {
    FText[size_t(i)] = FLines->GetText(i);
    FMarks[size_t(i)] = FLines->GetStylesForWrite(i);
  }
  int32_t col = 0, row = fromRow;
  FResumeRow = -1;
  FReportAt = fromRow + kReportEvery;
  if (FSyntax[0]->HTML_LANG) {
    if (FLangName != u"HTML") AddLang(u"HTML");
    ParseHTML(FLangName.c_str(), nullptr, col, row);
  } else {
    FResumable = true;
    ParseText(FLangName.c_str(), nullptr, col, row);
    FResumable = false;
  }
  FText.clear();
  FMarks.clear();
}

std::u16string_view TOVSynHighlighter::Widened(int32_t row) const {
  for (size_t i = 0; i < FWidened.size(); ++i) {
    if (FWidened[i].Row == row) {
      FLastWidened = i;
      return FWidened[i].Text;
    }
  }
  FLastWidened = (FLastWidened + 1) % FWidened.size();
  TWidened& w = FWidened[FLastWidened];
  w.Row = row;
  FText[size_t(row)].Widen(w.Text);
  return w.Text;
}

int32_t TOVSynHighlighter::NextRow(int32_t row) {
  ++row;
  if (FProgress && row >= FReportAt && !FStopped) {
    FReportAt = row + kReportEvery;
    FStopped = !FProgress->Report(row, int32_t(FText.size()));
  }
  return FStopped ? int32_t(FText.size()) : row;
}

bool TOVSynHighlighter::AtEnd(int32_t row, int32_t col) const {
  const int32_t last = int32_t(FText.size()) - 1;
  return row > last || (row == last && size_t(col) >= FText[size_t(last)].size());
}

// The plain walk: from (row, col) to the end of the document, or to just
// after the first place where a token begins with endText.
void TOVSynHighlighter::ParseText(const char16_t* lang, const char16_t* endText, int32_t& col, int32_t& row) {
  const int32_t slot = SlotOf(lang);
  if (slot < 0) return;
  const TOVSynLangSyntax& syn = *FSyntax[slot];
  const int32_t base = slot * kStylesPerLang;
  const std::u16string_view endT = endText ? std::u16string_view(endText) : std::u16string_view();
  const char16_t endFirst = endT.empty() ? 0 : endT[0];
  const std::u16string_view bc1(syn.BlockComment1S), bc2(syn.BlockComment2S);
  const std::u16string_view lc1(syn.LineComment1), lc2(syn.LineComment2);
  const char16_t sc1 = syn.StringChar1, sc2 = syn.StringChar2;
  const int32_t count = int32_t(FText.size());

  // Each pass of the outer loop takes up the walk on the current row; a
  // construct that may end on another row (block comment, string) sends the
  // walk back to it.
  // Only the document's own walk records where it may be taken up again.
  const bool resumable = FResumable && !endText;
  FResumable = false;
  while (row < count) {
    if (resumable && col == 0) FResumeRow = row;
    const std::u16string_view line = Line(row);
    const char16_t* text = line.data();
    const int32_t len = int32_t(line.size());
    // Characters from col up to the next blank, delimiter or line end (a
    // tab does not end a word).
    auto runFrom = [&](int32_t from) {
      int32_t i = from;
      while (i < len && !syn.EndsWord(text[i])) ++i;
      return i - col;
    };
    bool moved = false;  // a construct may have left this row
    while (col < len && !moved) {
      const char16_t c = text[col];
      if (c == u' ' || c == u'\t') {
        ++col;
        continue;
      }
      if ((c == endFirst && endFirst) || syn.MayOpen(c)) {
        if (c == endFirst && StartsAt(line, col, endT)) {
          col += int32_t(endT.size());
          return;
        }
        if (!bc1.empty() && c == bc1[0] && StartsAt(line, col, bc1)) {
          ParseBlockComment(slot, syn.BlockComment1E.c_str(), col, row);
          ++col;
          moved = true;
          continue;
        }
        if (!bc2.empty() && c == bc2[0] && StartsAt(line, col, bc2)) {
          ParseBlockComment(slot, syn.BlockComment2E.c_str(), col, row);
          ++col;
          moved = true;
          continue;
        }
        if ((!lc1.empty() && c == lc1[0] && StartsAt(line, col, lc1)) ||
            (!lc2.empty() && c == lc2[0] && StartsAt(line, col, lc2))) {
          Mark(row, col, base + ssComment);
          Mark(row, len - 1, -(base + ssComment));
          col = len;
          continue;
        }
        if (c == sc1 || c == sc2) {
          ParseString(slot, c == sc1 ? 1 : 2, col, row);
          ++col;
          moved = true;
          continue;
        }
      }
      if (!syn.IsDelimiter(c)) {
        // A word; one that begins with a digit is a number.
        const int32_t n = runFrom(col + 1);
        if (n <= kMaxTokenLength) {
          const int32_t id = IsDigit(c) ? int32_t(ssNumber) : syn.GetStyleIDOf(text + col, size_t(n), 0);
          if (id) {
            Mark(row, col, base + id);
            Mark(row, col + n - 1, -(base + id));
          }
        }
        col += n;
        continue;
      }
      // A delimiter: it may open a keyword that runs on over the following
      // word characters (#include, $name), or be a keyword by itself.
      if (syn.MayBeginKeyword(c)) {
        const int32_t n = runFrom(col + 1);
        if (n > 1 && n <= kMaxTokenLength) {
          if (int32_t id = syn.GetStyleIDOf(text + col, size_t(n), 0)) {
            Mark(row, col, base + id);
            Mark(row, col + n - 1, -(base + id));
            col += n;
            continue;
          }
        }
        if (int32_t id = syn.GetStyleIDOf(text + col, 1, 0)) Mark(row, col, -(base + id));
      }
      ++col;
    }
    if (!moved) {
      row = NextRow(row);
      col = 0;
    }
  }
}

// One string of kind 1 or 2 from its opening character; leaves (row, col)
// on its last character, or at the end of the document.
void TOVSynHighlighter::ParseString(int32_t slot, int kind, int32_t& col, int32_t& row) {
  const TOVSynLangSyntax& syn = *FSyntax[slot];
  const int32_t base = slot * kStylesPerLang;
  const char16_t quote = kind == 1 ? syn.StringChar1 : syn.StringChar2;
  const char16_t escape = kind == 1 ? syn.EscapeChar1 : syn.EscapeChar2;
  const int32_t sid = base + (kind == 1 ? ssString1 : ssString2);
  const bool inner = syn.LooksUpInString(kind);

  Mark(row, col, sid);
  ++col;
  while (!AtEnd(row, col)) {
    std::u16string_view line = Line(row);
    const int32_t len = int32_t(line.size());
    if (col >= len) {
      if (escape && col > 0 && line[size_t(col - 1)] == escape) {
        ++row;
        col = 0;
        continue;
      }
      // Unclosed: the string ends on the line's last character (on the
      // previous line when an escape carried it onto an empty one).
      if (col > 0) {
        col = len - 1;
      } else {
        --row;
        col = int32_t(Line(row).size()) - 1;
      }
      Mark(row, col, -sid);
      return;
    }
    if (!inner) {
      // Up to the next character that may end the string or escape one.
      const char16_t stop = escape ? escape : quote;
      col = FindFirstOf(line.data(), col, len, quote, stop, stop);
      if (col == len) continue;
    }
    const char16_t c = line[size_t(col)];
    if (escape && c == escape && col + 1 < len) {
      col += 2;
      continue;
    }
    if (c == quote) {
      Mark(row, col, -sid);
      return;
    }
    if (inner) {
      int32_t n = 0;
      while (col + n < len && !syn.EndsWord(line[size_t(col + n)])) ++n;
      if (n > 0) {
        if (n <= kMaxTokenLength) {
          if (int32_t id = syn.GetStyleIDOf(line.data() + col, size_t(n), kind)) {
            Mark(row, col, base + id);
            Mark(row, col + n - 1, -(base + id));
          }
        }
        col += n;
        continue;
      }
    }
    ++col;
  }
}

// One block comment from its opening text; leaves (row, col) on the last
// character of the closing text, or row = line count when the comment runs
// to the end of the document.
void TOVSynHighlighter::ParseBlockComment(int32_t slot, const char16_t* endText, int32_t& col, int32_t& row) {
  const int32_t cid = slot * kStylesPerLang + ssComment;
  const std::u16string_view endT = endText ? std::u16string_view(endText) : std::u16string_view();
  Mark(row, col, cid);
  if (endT.empty()) {
    // No closing text: the comment ends with its line.
    col = int32_t(Line(row).size()) - 1;
    Mark(row, col, -cid);
    return;
  }
  const int32_t count = int32_t(FText.size());
  for (size_t from = size_t(col); row < count; ++row, from = 0) {
    size_t f = Line(row).find(endT, from);
    if (f != std::u16string_view::npos) {
      col = int32_t(f + endT.size()) - 1;
      Mark(row, col, -cid);
      return;
    }
  }
  // Never closed: end on the document's last character (the last line may
  // be empty; the opening text guarantees some character exists).
  int32_t last = count - 1;
  while (Line(last).empty()) --last;
  Mark(last, int32_t(Line(last).size()) - 1, -cid);
  row = count;
  col = 0;
}

}  // namespace orvel
