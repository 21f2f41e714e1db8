#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "gfx/region.h"

namespace transitions {

// The region through which the screen shows the new picture over the old one, before a frame
// and after it. It is known only after a frame that revealed the new picture through one
// region, with nothing written on the screen since: the next such frame then changes only the
// pixels where its region differs.
struct RevealHistory {
  std::optional<gfx::Region> before;
  std::optional<gfx::Region> after;
  // Rectangles holding what the frame wrote, where it changed only the difference; none where
  // it drew more.
  std::optional<std::vector<gfx::Rect>> changed;
  // In place of before and after, for the effects that draw the new picture elsewhere than
  // where it lies (the pivots): per row, the columns [first, second) where the screen does not
  // show the old picture.
  std::optional<std::vector<std::pair<int, int>>> spans_before, spans_after;
};

}  // namespace transitions
