#pragma once
// Text search over the document's lines: the options of the Find dialog,
// the matching rules (exact code units, or letter case folded; whole words),
// where a search starts relative to the view or to the last hit, and the
// search history's rule. No window code: the viewer is reached through
// ISearchView.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/app/SearchScan.h"
#include "viewer/textview/TextLayout.h"

namespace orvel {

class TOVStringList;

struct TFindOptions {
  bool MatchCase = false;
  bool WholeWords = false;
  bool Backward = false;
  bool EntireScope = false;
  // Each consonant ㄱ .. ㅎ of the text matches any syllable that begins
  // with it (TextMatcher.h).
  bool InitialConsonants = false;
};

// The 29 characters that end a word for "Whole words only"; letters, digits,
// '_', '#', '$', '`', '\' and every non-ASCII character belong to words.
bool IsWordDelimiter(char16_t c);

// Simple case folding of every UTF-16 unit, built once: the search folds
// per unit through this table rather than calling ICU per character.
const char16_t* FoldTable();

// Whether text can match in a line whose units all lie below 0x100: not
// when one of its units equals (with matchCase) or is folded from no such
// unit.
bool MayMatchBytes(std::u16string_view text, bool matchCase);

// A search text prepared for scanning lines. Candidates are the places
// where the text's two rarest units (each in all its case variants) sit at
// their offsets, found many positions at a time (SearchScan.h); only
// candidates are compared in full. Lines stored one byte a unit are
// scanned as they are, with a second pair of units chosen among the
// variants below 0x100; a text with a unit that has no such variant skips
// them at once.
class TSearchPattern {
 public:
  TSearchPattern(std::u16string_view text, bool matchCase, bool wholeWords);

  int32_t Length() const { return int32_t(FText.size()); }
  // Whether the text matches line at p (characters past the line's end
  // never match).
  bool MatchAt(std::u16string_view line, int32_t p) const;
  // The first match at p >= from, or -1.
  int32_t FindForward(std::u16string_view line, int32_t from) const;
  // The last match at p <= from, or -1.
  int32_t FindBackward(std::u16string_view line, int32_t from) const;

 private:
  friend struct TBlockScan;  // FindInLines, CountInLines
  // The full comparison at p of a line of length units (the text fits in
  // the line there; for bytes, FMatchesBytes).
  template <class Unit>
  bool Verify(const Unit* line, int32_t length, int32_t p) const;
  // The first candidate in [from, last], the last one in [first, from], or
  // null; the text must be readable up to last (from) plus the pattern's
  // length.
  const char16_t* NextIn(const char16_t* from, const char16_t* last) const;
  const char16_t* PrevIn(const char16_t* from, const char16_t* first) const;
  const uint8_t* NextIn(const uint8_t* from, const uint8_t* last) const;
  const uint8_t* PrevIn(const uint8_t* from, const uint8_t* first) const;

  std::u16string FText;  // folded when the case is ignored
  bool FMatchCase;
  bool FWholeWords;
  const char16_t* FFold;
  scan::TKey FKey;
  bool FHasKey = false;  // false: every position is a candidate
  // Lines of one byte a unit: whether the text can match one, the text as
  // bytes (for the exact comparison) and the key among byte variants.
  bool FMatchesBytes = false;
  std::string FBytes;
  scan::TKey FByteKey;
  bool FHasByteKey = false;
};

// The position of the first character of the nearest match, or kNoPoint
// when nothing matches (an empty text never matches). Forward: lines
// start.Y .. endLine, the first a match at start.X or after it. Backward:
// lines start.Y down to endLine, the first a match at start.X or before it;
// a start beyond the last line searches from the document's end.
TPoint FindInLines(const TOVStringList& lines, const TSearchPattern& pattern, bool backward, TPoint start,
                   int32_t endLine);
// Where a backward walk from start begins: start itself, or the end of the
// last line for a position left from a longer document (lines not empty).
TPoint BackwardStart(const TOVStringList& lines, TPoint start);

// The number of matches that begin before end in lines first .. end.Y, as
// Find Next meets them from the start of line first: in each line the
// first match, then the next one after its end.
int64_t CountInLines(const TOVStringList& lines, const TSearchPattern& pattern, int32_t first, TPoint end);

// What the search needs of the text viewer.
class ISearchView {
 public:
  virtual ~ISearchView() = default;
  virtual const TOVStringList& GetLines() const = 0;
  virtual int32_t GetRowCount() const = 0;
  virtual int32_t GetTopIndex() const = 0;
  virtual int32_t GetPageRows() const = 0;
  virtual bool GetWordWrap() const = 0;
  virtual TPoint OriginToWraped(TPoint p) const = 0;
  virtual TPoint WrapedToOrigin(TPoint p) const = 0;
  virtual TPoint GetSelStart() const = 0;
  virtual TPoint GetSelEnd() const = 0;
  // Selects first .. last (inclusive, one line) and makes topIndex the top
  // row, drawing once where the viewer can.
  virtual void ShowHit(TPoint first, TPoint last, int32_t topIndex) = 0;
  // Whether the document holds conjoining Hangul jamo, which a search for
  // syllables then matches as the syllables they spell. This scans the
  // lines; a viewer that keeps the answer overrides it.
  virtual bool HoldsConjoiningJamo() const;
};

// Where a search of the given options begins and which line it ends on.
// x and y are the position to continue from, or -1 to start from the view.
struct TSearchRange {
  TPoint Start;
  int32_t EndLine = 0;
};
TSearchRange SearchStart(const ISearchView& view, const TFindOptions& options, int32_t x, int32_t y);

// The main window's search: finds text, selects the hit and scrolls it into
// view, and records where Find Next continues in lastHit. Without a hit it
// tells the user "Search string not found!" and sets lastHit to (-1, -1).
// False when nothing was found or there is nothing to search.
bool SearchText(ISearchView& view, std::u16string_view text, const TFindOptions& options, int32_t x, int32_t y,
                TPoint& lastHit);

// Where Find Next continues: lastHit, unless the selection is still the last
// hit and that hit has been scrolled out of view, in which case (-1, -1)
// (from the view).
TPoint FindNextStart(const ISearchView& view, TPoint lastHit);

// The find history: a text not yet in it (compared without regard to case)
// goes to the top, after the oldest (bottom) one is dropped from a full
// list; a text already in it leaves it as it is.
inline constexpr size_t kFindHistoryMax = 20;
void AddToFindHistory(std::vector<std::u16string>& history, std::u16string_view text);

}  // namespace orvel
