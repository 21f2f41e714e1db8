#pragma once
#include <vector>

#include "gfx/bitmap.h"

namespace transitions {

// Bars of 5 pixels that run across the picture. Kinds along rows: 0 none, 1 from right,
// 2 from left, 3 both sides, 4 left then right, 5 right then left. Along columns: 1 from
// bottom, 2 from top, 3 bottom and top, 4 top then bottom, 5 bottom then top. With extent
// 2X (2Y) the even bands run in the first half and the odd ones in the second; snap closes a
// band one step early so that no sliver remains.
void BarRows(std::vector<gfx::Rect>& out, int extent, int kind, int snap, int w, int h);
void BarColumns(std::vector<gfx::Rect>& out, int extent, int kind, int snap, int w, int h);

}  // namespace transitions
