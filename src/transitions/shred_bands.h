#pragma once
#include <vector>

#include "gfx/bitmap.h"

namespace transitions {

// Uneven shreds: bands of 5 pixels whose edges jitter by fresh random draws every frame.
// Horizontal kinds: 0 none, 1 from right, 2 from left, 3 out from the middle, 4 in to the
// middle. Vertical kinds: 0 none, 1 from bottom, 2 from top, 3 out from the horizon, 4 in to
// the horizon. Horizontal bands are drawn first, then vertical ones.
void ShredBands(std::vector<gfx::Rect>& out, int x, int y, int w, int h, int horizontal,
                int vertical);

}  // namespace transitions
