#pragma once
#include <cstddef>
#include <cstdint>

#include "gfx/bitmap.h"

namespace gfx {

// The EXIF orientation (1..8) of an EXIF block ("Exif\0\0" followed by the TIFF structure);
// 1 (upright) when the block is unreadable or carries no valid tag.
int ExifOrientation(const std::uint8_t* exif, std::size_t size);

// Orientations 5 to 8 turn the picture by a quarter, swapping width and height.
inline bool OrientationSwapsAxes(int orientation) { return orientation >= 5 && orientation <= 8; }

// Turns and mirrors a picture as its EXIF orientation says, so that it shows upright.
Bitmap ApplyOrientation(const Bitmap& picture, int orientation);

}  // namespace gfx
