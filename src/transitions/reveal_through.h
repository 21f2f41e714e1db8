#pragma once
#include <optional>

#include "gfx/bitmap.h"
#include "gfx/region.h"

namespace transitions {

// Draws image (0, 0, w, h) onto screen inside the region; no region draws nothing.
void RevealThrough(gfx::Bitmap& screen, const gfx::Bitmap& image,
                   const std::optional<gfx::Region>& region, int w, int h);

}  // namespace transitions
