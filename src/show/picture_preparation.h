#pragma once
#include "gfx/bitmap.h"
#include "gfx/sized_picture.h"
#include "show/presentation_settings.h"

namespace show {

// Makes a decoded picture ready for a surface of `client` size: size mode, manual zoom, back
// image, random placement, caption and padding. The result replaces `surface.Picture`, and
// `PictureArea` and `PreparedPicture` follow. A step that would exceed the memory bound stops
// the preparation with the picture as far as it got.
void PreparePicture(gfx::SizedPicture picture, const PresentationSettings& settings,
                    const gfx::Rect& client, SurfacePicture& surface);

}  // namespace show
