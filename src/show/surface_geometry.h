#pragma once
#include "gfx/bitmap.h"

namespace show {

// The largest rectangle of src's shape that fits target, centred in it; it scales up as well
// as down. An empty src gives an empty rectangle.
gfx::Rect FitRect(const gfx::Rect& src, const gfx::Rect& target);

// Where an image of the given size lies in the client area when it is not stretched: at the
// origin, or centred (which may put it at negative coordinates).
gfx::Rect PlacePicture(int image_width, int image_height, const gfx::Rect& client, bool center);

// Where the screen image shows on the control: its picture rectangle, or scaled into the
// client area (keeping its aspect with stretch_fine).
gfx::Rect ShownArea(const gfx::Rect& picture_rect, const gfx::Rect& client, bool stretch,
                    bool stretch_fine);

// A changed rectangle of the screen image (picture coordinates) in control coordinates.
gfx::Rect MapInvalidArea(const gfx::Rect& r, const gfx::Rect& picture_rect, const gfx::Rect& client,
                         bool center, bool stretch, bool stretch_fine);

}  // namespace show
