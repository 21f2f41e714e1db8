#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "gfx/bitmap.h"

namespace gfx {

// Decodes a PNG of any kind (gray, palette, 16-bit, interlaced, with alpha or a transparent
// colour) into a 24-bit bitmap, blending transparent parts onto `background` (0x00BBGGRR).
// Empty when the data is damaged or the picture is larger than the memory bound.
std::optional<Bitmap> DecodePng(const std::uint8_t* data, std::size_t size,
                                std::uint32_t background);

}  // namespace gfx
