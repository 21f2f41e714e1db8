#pragma once
#include <optional>

#include "gfx/picture_decoder.h"

namespace gfx {

// Decodes a PNG of any kind (gray, palette, 16-bit, interlaced, with alpha or a transparent
// colour) into a 24-bit bitmap, blending transparent parts onto the request's background. Rows
// are decoded one at a time and brought to the shown size as they come; an interlaced picture
// is only complete after its last pass, so it is held once at full size first. Empty when the
// data is damaged or the picture is larger than the memory bound.
std::optional<SizedPicture> DecodePng(PictureBytes& bytes, const DecodeRequest& request);

}  // namespace gfx
