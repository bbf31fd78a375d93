// TOVSynTextViewer: taking in lines added at the end of the document (a
// followed file) without laying out, highlighting and drawing it all again,
// so that the cost of an append is the cost of the new lines.
#include <algorithm>
#include <climits>

#include "viewer/document/Ovstrings.h"
#include "viewer/highlight/Ovsynhighlighter.h"
#include "viewer/textview/SynLinesSource.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

namespace orvel {

bool TOVSynTextViewer::IsAtEnd() const {
  return FLayout.RowCount == 0 || FLayout.TopIndex >= FLayout.ClampTopIndex(INT32_MAX);
}

void TOVSynTextViewer::BeginAppend() {
  FAppendAtEnd = IsAtEnd();
  FAppending = true;
}

void TOVSynTextViewer::EndAppend(int32_t firstChanged) {
  FAppending = false;
  const int32_t first = std::clamp(firstChanged, 0, FLines->GetCount());
  if (GetWordWrap()) {
    FLayout.AppendWrapedLines(first);
  } else {
    // Only the new lines can be wider (a replaced last line only grows).
    FLayout.MaxStrWidth =
        first == 0 ? FLayout.ComputeMaxStrWidth() : std::max(FLayout.MaxStrWidth, FLayout.ComputeMaxStrWidth(first));
    FLayout.UseLinesAsRows();
  }
  UpdateScrollBar(TScrollBars::sbBoth);
  if (FLayout.RowCount == 0) FLayout.TopIndex = -1;
  else if (FAppendAtEnd) FLayout.TopIndex = FLayout.ClampTopIndex(INT32_MAX);
  else FLayout.TopIndex = FLayout.ClampTopIndex(std::max(0, FLayout.TopIndex));
  SetScrollPos(FLayout.TopIndex, TScrollBars::sbVertical);
  if (FLines->GetCount() > 0) {
    FHighlighter->ExecuteFrom(FLines.get(), first);
    FOpenStyles.Invalidate();
    if (FStyledDrawing) FOpenStyles.Build(*FSource);
  }
  DrawScreen(true);
  // The row count changed, so the position text does too.
  if (OnTopIndexChanged) OnTopIndexChanged(this);
}

}  // namespace orvel
