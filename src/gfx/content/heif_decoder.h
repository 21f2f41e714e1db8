#pragma once
#include <optional>

#include "gfx/picture_bytes.h"
#include "gfx/picture_decoder.h"

namespace gfx {

// HEIF pictures (HEIC, and AV1 in HEIF where the AVIF decoder does not take them): the primary
// image, tiled grids composed whole, turned and mirrored by the container's own transforms
// (libheif applies them; an EXIF orientation inside is not looked at), in sRGB, transparent
// parts on the background.
std::optional<SizedPicture> DecodeHeif(PictureBytes& bytes, const DecodeRequest& request);

}  // namespace gfx
