#include "viewer/textview/StyleReplay.h"

#include <algorithm>
#include <climits>

namespace orvel {
namespace {

void Apply(std::vector<int16_t>& stack, int16_t mark) {
  if (mark > 0) stack.push_back(mark);
  else if (mark < 0 && !stack.empty() && stack.back() == -mark) stack.pop_back();
}

bool Before(int32_t line, int32_t col, int32_t line2, int32_t col2) {
  return line < line2 || (line == line2 && col < col2);
}

}  // namespace

int16_t ReplayOpenStyle(const ILineSource& lines, int32_t line, int32_t endCol) {
  std::vector<int16_t> stack;
  const int32_t target = std::min(line, lines.Count() - 1);
  for (int32_t i = 0; i <= target; ++i) {
    const int16_t* marks = lines.Styles(i);
    if (!marks) continue;
    const int32_t len = int32_t(lines.Text(i).size());
    const int32_t end = i < line ? len : std::clamp(endCol, 0, len);
    for (int32_t c = 0; c < end; ++c) Apply(stack, marks[c]);
  }
  return stack.empty() ? 0 : stack.back();
}

TStyleCheckpoints::TStyleCheckpoints(int32_t interval) : FInterval(std::max(1, interval)) { Invalidate(); }

void TStyleCheckpoints::Invalidate() {
  FCheckpoints.clear();
  FNodes.clear();
  FStack.clear();
  FStackNodes.clear();
  FNoded = 0;
  FLine = FCol = 0;
  FBudget = FInterval;
  FDone = false;
  FCheckpoints.push_back({0, 0, -1});
}

int32_t TStyleCheckpoints::NodeOfTop() {
  FStackNodes.resize(FStack.size());
  for (; FNoded < FStack.size(); ++FNoded) {
    const int32_t parent = FNoded == 0 ? -1 : FStackNodes[FNoded - 1];
    FStackNodes[FNoded] = int32_t(FNodes.size());
    FNodes.push_back({FStack[FNoded], parent});
  }
  return FStack.empty() ? -1 : FStackNodes[FStack.size() - 1];
}

void TStyleCheckpoints::AddCheckpoint() {
  const TCheckpoint& last = FCheckpoints.back();
  if (last.Line == FLine && last.Col == FCol) return;
  FCheckpoints.push_back({FLine, FCol, NodeOfTop()});
}

// Walks on until the walk has passed (line, col) or the document's end,
// leaving a checkpoint after every FInterval characters and line ends.
void TStyleCheckpoints::Extend(const ILineSource& lines, int32_t line, int32_t col) {
  const int32_t count = lines.Count();
  int32_t& budget = FBudget;
  while (!FDone && !Before(line, col, FLine, FCol)) {
    if (FLine >= count) {
      FDone = true;
      break;
    }
    const int32_t len = int32_t(lines.Text(FLine).size());
    const int16_t* marks = lines.Styles(FLine);
    const int32_t stop = std::min(len, FCol + budget);
    if (marks) {
      for (int32_t c = FCol; c < stop; ++c) {
        const int16_t m = marks[c];
        if (m == 0) continue;
        if (m > 0) {
          FStack.push_back(m);
        } else if (!FStack.empty() && FStack.back() == -m) {
          FStack.pop_back();
          FNoded = std::min(FNoded, FStack.size());
        }
      }
    }
    budget -= stop - FCol;
    FCol = stop;
    if (FCol >= len) {
      ++FLine;
      FCol = 0;
      --budget;
    }
    if (budget <= 0) {
      AddCheckpoint();
      budget = FInterval;
    }
  }
}

void TStyleCheckpoints::Build(const ILineSource& lines) { Extend(lines, INT32_MAX, 0); }

int16_t TStyleCheckpoints::OpenStyleAt(const ILineSource& lines, int32_t line, int32_t endCol) {
  const int32_t count = lines.Count();
  if (count == 0 || line < 0) return 0;
  if (line >= count) {
    line = count - 1;
    endCol = int32_t(lines.Text(line).size());
  }
  const int32_t len = int32_t(lines.Text(line).size());
  endCol = std::clamp(endCol, 0, len);
  Extend(lines, line, endCol);

  // The last checkpoint at or before the position.
  auto it = std::upper_bound(FCheckpoints.begin(), FCheckpoints.end(), std::pair{line, endCol},
                             [](const std::pair<int32_t, int32_t>& p, const TCheckpoint& cp) {
    return Before(p.first, p.second, cp.Line, cp.Col);
  });
  const TCheckpoint& cp = *(it - 1);

  // Replay from there: entries pushed since the checkpoint on a small
  // stack of their own, pops below them walk down the checkpoint's tree.
  std::vector<int16_t> above;
  int32_t below = cp.Top;
  for (int32_t i = cp.Line; i <= line; ++i) {
    const int16_t* marks = lines.Styles(i);
    if (!marks) continue;
    const int32_t from = i == cp.Line ? cp.Col : 0;
    const int32_t to = i == line ? endCol : int32_t(lines.Text(i).size());
    for (int32_t c = from; c < to; ++c) {
      const int16_t m = marks[c];
      if (m > 0) {
        above.push_back(m);
      } else if (m < 0) {
        if (!above.empty()) {
          if (above.back() == -m) above.pop_back();
        } else if (below >= 0 && FNodes[below].Id == -m) {
          below = FNodes[below].Parent;
        }
      }
    }
  }
  if (!above.empty()) return above.back();
  return below >= 0 ? FNodes[below].Id : 0;
}

}  // namespace orvel
