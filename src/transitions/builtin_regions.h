#pragma once
#include <optional>

#include "gfx/region.h"
#include "transitions/extents.h"

// The region families of the surface's own composer, one per file.
namespace transitions {

gfx::Region CurvedReveal(int style, const Extents& e);      // 58, 59, 69, 70, 80..85
gfx::Region DiagonalReveal(int style, const Extents& e);    // 110..117
std::optional<gfx::Region> SpeckleBands(int style, const Extents& e);  // 123..126
std::optional<gfx::Region> BuiltinRandomSquares(const Extents& e);     // 127

}  // namespace transitions
