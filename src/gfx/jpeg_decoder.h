#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "gfx/sized_picture.h"

namespace gfx {

// Decodes a JPEG straight into a 24-bit bitmap, upright by its EXIF orientation. When `needed`
// asks for less than the full size, the largest DCT scale (1/2, 1/4, 1/8) that still gives at
// least that size is decoded; the result carries the full size all the same. Grayscale, YCbCr
// and CMYK/YCCK pictures decode; a truncated file yields what was readable, as libjpeg fills
// the rest. Empty when the data is no JPEG or the picture is larger than the memory bound.
std::optional<SizedPicture> DecodeJpeg(const std::uint8_t* data, std::size_t size,
                                       const NeededSize& needed);

}  // namespace gfx
