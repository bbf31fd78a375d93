#pragma once
// The page writer of File > Save as HTML: the document with its highlighting
// as one UTF-8 HTML page, one CSS class per style of every loaded language,
// one span per highlighted run and one output line per document line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvel {

class TOVSynHighlighter;
class TOVSynStringList;

// 17 class names per used slot of the highlighter, indexed by global style
// ID: the language's name followed by the style's name with its spaces
// made underscores; empty for a style without a name.
std::vector<std::u16string> BuildStyleClassNames(const TOVSynHighlighter& highlighter);

// Appends the style block to page, each entry followed by CR LF.
void WriteStyleSheet(std::string& page, const std::vector<std::u16string>& classNames,
                     const TOVSynHighlighter& highlighter);

// How the page's body is shared among threads: bands of rows of at least
// BandUnits units (a row counts its length plus one) written by Threads
// threads. Zero takes the default: bands of 32K units, a thread per
// processor up to 8. The page is the same whatever the sharing.
struct TPageSharing {
  int64_t BandUnits = 0;
  int Threads = 0;
};

// The whole page (UTF-8, CR LF after every line) for lines highlighted by
// highlighter; fileName gives the title (its last path component).
std::string BuildHtmlPage(const TOVSynStringList& lines, const TOVSynHighlighter& highlighter,
                          const std::string& fileName, TPageSharing sharing = {});

// Told how far the page's body has come: the rows written so far and the
// row count. Called only on the thread that asked for the page, between
// stretches of rows and last with all rows written; returning false
// cancels the page.
using TExportProgress = std::function<bool(int32_t rowsDone, int32_t rowCount)>;

// Writes the page to outFile through a temporary file. Does nothing and
// returns false when there is no language or no line, and returns false
// with nothing written (an old outFile left as it was) when progress
// cancelled it; throws EOrvelError when the file cannot be written.
bool ExportHtml(const std::string& outFile, const TOVSynStringList& lines, const TOVSynHighlighter& highlighter,
                const std::string& fileName, const TExportProgress& progress = {});

}  // namespace orvel
