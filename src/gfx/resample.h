#pragma once
#include "gfx/bitmap.h"
#include "gfx/sized_picture.h"

namespace gfx {

// Smooth stretch of a whole picture to width x height: each axis shrinks by area averaging
// (every source pixel counts by how much of it a target pixel covers) and enlarges by bilinear
// interpolation. A target of zero width or height gives an empty bitmap.
Bitmap Resample(const Bitmap& source, int width, int height);

// Brings the pixels of a picture to its size. False, leaving it unchanged, when that size is
// beyond the memory bound.
bool RealisePixels(SizedPicture& picture);

}  // namespace gfx
