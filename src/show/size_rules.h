#pragma once
#include "gfx/sized_picture.h"
#include "show/presentation_settings.h"

namespace show {

// Size mode 4 tiles a picture under 250 pixels in either direction and fits any other.
bool TilesPicture(int SizeMode, gfx::PictureSize picture);

// The size a picture takes from manual zoom, fit and fill (no cutting, no tiling) on a surface.
gfx::PictureSize ScaledSize(const PresentationSettings& settings, gfx::PictureSize surface,
                            gfx::PictureSize picture);

// The size a picture of `full` size is shown at on the surface, which is all its decoded
// pixels are needed at: its scaled size, or its full size when it is tiled or not prepared.
gfx::PictureSize ShownSize(const PresentationSettings& settings, gfx::PictureSize surface,
                           gfx::PictureSize full);

}  // namespace show
