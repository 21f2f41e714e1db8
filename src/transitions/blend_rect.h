#pragma once
#include "gfx/bitmap.h"

namespace transitions {

// Blends the rectangle (left, top, left + cols, top + rows) of image into the same rectangle of
// screen by percent (0 keeps screen, 100 copies image exactly). The part outside the bitmaps
// is skipped.
void BlendRect(gfx::Bitmap& screen, const gfx::Bitmap& image, int percent, int rows, int cols,
               int top, int left);

}  // namespace transitions
