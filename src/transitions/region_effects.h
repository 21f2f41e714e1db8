#pragma once
#include <optional>

#include "gfx/region.h"
#include "transitions/extents.h"

namespace transitions {

// The surface's own region effects: every family it draws through a region.
bool IsRegionEffect(int style);

// The region of one frame, in picture coordinates; none when the effect reveals nothing.
std::optional<gfx::Region> BuildRegionEffect(int style, const Extents& e);

}  // namespace transitions
