#pragma once
#include <cstdint>

#include "gfx/bitmap.h"

namespace gfx {

// Fills the whole picture with one colour (0x00BBGGRR).
void FillPicture(Bitmap& target, std::uint32_t color);

// Copies `source` with its top-left corner at (x, y); what falls outside `target` is cut off.
void DrawPicture(Bitmap& target, const Bitmap& source, int x, int y);

// Copies the part of `source` at (sx, sy) of size w x h to (x, y) of `target`, cut to both.
void DrawPicturePart(Bitmap& target, int x, int y, const Bitmap& source, int sx, int sy, int w,
                     int h);

// Repeats `tile` over the whole target, starting at the top-left corner.
void TilePicture(Bitmap& target, const Bitmap& tile);

}  // namespace gfx
