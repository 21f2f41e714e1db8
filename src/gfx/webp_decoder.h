#pragma once
#include <optional>

#include "gfx/picture_decoder.h"

namespace gfx {

// Decodes a WebP picture (lossy or lossless; of an animation its first frame) into a 24-bit
// bitmap, blending transparent parts onto the request's background. A picture shown smaller
// is brought to the shown size by libwebp's own scaling as it decodes; the file is read piece
// by piece. Empty when the data is no complete WebP picture or it is larger than the memory
// bound.
std::optional<SizedPicture> DecodeWebp(PictureBytes& bytes, const DecodeRequest& request);

}  // namespace gfx
