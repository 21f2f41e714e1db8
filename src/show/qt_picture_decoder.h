#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "gfx/bitmap.h"

namespace show {

// Decodes a picture with Qt's image plug-ins (BMP, TIFF, WebP, ICO, ...). `format` is the
// file's extension as a hint; the content decides when the hint is wrong. Pictures that carry
// an orientation are turned upright. With `flatten_onto` (0x00BBGGRR) alpha is blended onto
// that colour; without it the colour channels are taken as they are. Empty when undecodable
// or larger than the memory bound.
std::optional<gfx::Bitmap> DecodeWithQt(const std::uint8_t* data, std::size_t size,
                                        const std::string& format,
                                        std::optional<std::uint32_t> flatten_onto);

}  // namespace show
