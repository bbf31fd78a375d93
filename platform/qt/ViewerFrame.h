#pragma once
// What the two viewer controls share about their frame: the border drawn
// around them and the names of their scroll bars.
#include <QFrame>

namespace orvel {

enum class TBorderStyle { bsNone, bsSingle };

// The frame of a border style: a sunken panel, or none.
inline void ApplyBorderStyle(QFrame& frame, TBorderStyle style) {
  frame.setFrameStyle(style == TBorderStyle::bsSingle ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
}

// The scroll bars an update or a position is meant for.
enum class TScrollBars { sbHorizontal, sbVertical, sbBoth };

}  // namespace orvel
