#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "gfx/picture_bytes.h"
#include "gfx/sized_picture.h"

namespace show {

// Upper-cased extension with its dot (".JPG"); empty when the name has none.
std::string UpperExtension(const std::string& file_name);

// Decodes picture bytes by the extension the file is known under: JPEG, GIF (first frame),
// PNG, WebP and TIFF by their libraries, the common layouts of BMP, PPM, PGM and TGA by our
// own decoders, everything else by Qt's plug-ins. Pictures other than
// JPEG and BMP are flattened onto `Color` (0x00BBGGRR). With `shown` a picture shown smaller
// than it is is decoded straight to that size. Empty when the picture cannot be decoded.
std::optional<gfx::SizedPicture> LoadGraphic(gfx::PictureBytes& bytes, const std::string& extension,
                                             std::uint32_t Color,
                                             const gfx::NeededSize& shown = {});

// Reads a picture file as the decoder goes and decodes it as LoadGraphic does. Empty when the
// file cannot be read or decoded.
std::optional<gfx::SizedPicture> LoadGraphicFile(const std::string& FileName, std::uint32_t Color,
                                                 const gfx::NeededSize& shown = {});

}  // namespace show
