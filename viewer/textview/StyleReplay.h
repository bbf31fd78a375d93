#pragma once
// The style that is open at a position of the document. The highlighter
// marks a span with +ID on its first character and -ID on its last; reading
// the marks from the document's start as a stack of open spans gives the
// style a position is in. Replaying from the start costs a walk over the
// whole document, so TStyleCheckpoints keeps the stack at positions every
// few thousand characters and replays only from the nearest one.
#include <cstdint>
#include <vector>

#include "viewer/textview/TextLayout.h"

namespace orvel {

// The plain replay: the marks of every character before (line, endCol),
// from the document's start. 0 when no span is open.
int16_t ReplayOpenStyle(const ILineSource& lines, int32_t line, int32_t endCol);

class TStyleCheckpoints {
 public:
  // interval: characters (and line ends) walked between two checkpoints.
  explicit TStyleCheckpoints(int32_t interval = 4096);

  // Forgets everything; call whenever the text or its marks change.
  void Invalidate();
  // Walks the whole document now, so that no later look-up has to.
  void Build(const ILineSource& lines);
  // The same result as ReplayOpenStyle.
  int16_t OpenStyleAt(const ILineSource& lines, int32_t line, int32_t endCol);

 private:
  struct TCheckpoint {
    int32_t Line, Col;
    int32_t Top;  // node of the stack's top, -1 = empty
  };
  // Stacks at checkpoints are kept as a tree of entries sharing their
  // common bottoms, so deep stacks cost nothing per checkpoint.
  struct TNode {
    int16_t Id;
    int32_t Parent;
  };

  void Extend(const ILineSource& lines, int32_t line, int32_t col);
  void AddCheckpoint();
  int32_t NodeOfTop();

  int32_t FInterval;
  std::vector<TCheckpoint> FCheckpoints;
  std::vector<TNode> FNodes;
  // The walk that builds the checkpoints, resumed when a later position is
  // asked for.
  int32_t FLine = 0, FCol = 0;
  int32_t FBudget = 0;  // characters left until the next checkpoint
  bool FDone = false;
  std::vector<int16_t> FStack;
  std::vector<int32_t> FStackNodes;  // the node of FStack[i], for i < FNoded
  size_t FNoded = 0;
};

}  // namespace orvel
