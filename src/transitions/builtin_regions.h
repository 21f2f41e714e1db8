#pragma once
#include <optional>

#include "gfx/region.h"
#include "transitions/extents.h"

// The region families of the surface's own composer, one per file.
namespace transitions {

gfx::Region CurvedReveal(int style, const Extents& e);
gfx::Region DiagonalReveal(int style, const Extents& e);
std::optional<gfx::Region> SpeckleBands(int style, const Extents& e);
std::optional<gfx::Region> BuiltinRandomSquares(const Extents& e);

}  // namespace transitions
