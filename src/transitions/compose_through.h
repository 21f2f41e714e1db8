#pragma once
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/region.h"

namespace transitions {

// Writes into screen, row by row, the new picture (image) inside the region and the old one
// outside it: the frame that laying the old picture down and copying the new one through the
// region gives, in one pass over the rows. All three pictures have the same size.
void ComposeThrough(gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap& image,
                    const gfx::Region& region);

// Brings a screen that shows image inside `shown` and the old picture outside it to the frame
// ComposeThrough gives for region, writing only the pixels where the two regions differ, and
// returns a few rectangles that hold them (none when none differ).
std::vector<gfx::Rect> ComposeChange(gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap& image,
                                     const gfx::Region& region, const gfx::Region& shown);

// Writes the old picture into screen outside the region only, for a frame that then draws
// every pixel inside it.
void RestoreOutside(gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Region& region);

}  // namespace transitions
