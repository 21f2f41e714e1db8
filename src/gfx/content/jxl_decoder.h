#pragma once
#include <optional>

#include "gfx/picture_bytes.h"
#include "gfx/picture_decoder.h"

namespace gfx {

// JPEG XL pictures, bare codestreams and containers: the first frame, turned by the
// codestream's orientation (libjxl is told to keep the pixels as stored; the rows apply it
// once), in sRGB, transparent parts on the background.
std::optional<SizedPicture> DecodeJxl(PictureBytes& bytes, const DecodeRequest& request);

}  // namespace gfx
