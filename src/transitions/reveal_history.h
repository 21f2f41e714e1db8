#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "gfx/region.h"

namespace transitions {

// What the screen is known to show besides the old picture. It is known only after a frame
// the engine composed itself, with nothing written on the screen since, and only for the kind
// of effect that drew it: the next frame of that kind then writes only what differs.
struct ShownState {
  // The new picture through a region (a reveal), the old picture outside it.
  std::optional<gfx::Region> reveal;
  // Row by row, the columns [first, second) where a pivot drew anything but the old picture.
  std::optional<std::vector<std::pair<int, int>>> pivot_spans;
  // The region outside which rectangle pieces left the old picture.
  std::optional<gfx::Region> pieces;
};

// What the screen showed before a frame and after it.
struct RevealHistory {
  ShownState before, after;
  // Rectangles holding what the frame wrote, where it changed only the difference; none where
  // it drew more.
  std::optional<std::vector<gfx::Rect>> changed;
};

}  // namespace transitions
