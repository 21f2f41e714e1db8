#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "gfx/bitmap.h"

namespace gfx {

// Decodes the first frame of a GIF onto its logical screen filled with `background`
// (0x00BBGGRR), which also shows through transparent pixels. Interlaced frames are put in
// row order. Empty when the data is no GIF, is cut short before the first frame is complete,
// or the picture is larger than the memory bound.
std::optional<Bitmap> DecodeGif(const std::uint8_t* data, std::size_t size,
                                std::uint32_t background);

}  // namespace gfx
