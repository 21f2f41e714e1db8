#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gfx/picture_bytes.h"
#include "gfx/picture_decoder.h"
#include "gfx/sized_picture.h"

namespace show {

// Upper-cased extension with its dot (".JPG"); empty when the name has none.
std::string UpperExtension(const std::string& file_name);

// What reads the formats and layouts our own decoders leave: the window system's readers (Qt's
// image plug-ins), given the extension without its dot as a hint, and whether alpha is to be
// flattened onto the request's background. Set once by the window layer; without one, such
// pictures cannot be read.
using OtherFormatsDecoder = std::function<std::optional<gfx::SizedPicture>(
    gfx::PictureBytes& bytes, const std::string& format, const gfx::DecodeRequest& request, bool flatten)>;
void SetOtherFormatsDecoder(OtherFormatsDecoder decoder);

// Decodes picture bytes by their content where it names a format known that way (HEIC/HEIF,
// AVIF, JPEG XL), else by the extension the file is known under: JPEG, GIF (first frame),
// PNG, WebP and TIFF by their libraries, the common layouts of BMP, PPM, PGM and TGA by our
// own decoders, everything else by the other formats' decoder. Pictures other than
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
