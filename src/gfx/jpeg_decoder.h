#pragma once
#include <optional>

#include "gfx/picture_decoder.h"

namespace gfx {

// Decodes a JPEG straight into a 24-bit bitmap, upright by its EXIF orientation. A picture
// shown smaller is decoded at the largest DCT scale (1/2, 1/4, 1/8) that still covers the shown
// size and brought to that size as its rows come. Grayscale, YCbCr and CMYK/YCCK pictures
// decode; a truncated file yields what was readable, as libjpeg fills the rest. Empty when the
// data is no JPEG or the picture is larger than the memory bound.
std::optional<SizedPicture> DecodeJpeg(PictureBytes& bytes, const DecodeRequest& request);

}  // namespace gfx
