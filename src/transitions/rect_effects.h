#pragma once
#include <functional>

#include "gfx/copies.h"
#include "transitions/extents.h"

namespace transitions {

// A copy of source rectangle s of the new image onto destination rectangle d of the screen.
struct RectPiece {
  gfx::Rect d, s;
  gfx::Mirror mirror;
};

bool IsRectEffect(int style);

// Hands the earlier pieces of rectangle effect style to piece in drawing order and returns the
// final pair.
RectPiece PlanRectEffect(int style, const Extents& e,
                         const std::function<void(const RectPiece&)>& piece);

}  // namespace transitions
