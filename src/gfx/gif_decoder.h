#pragma once
#include <optional>

#include "gfx/picture_decoder.h"

namespace gfx {

// Decodes the first frame of a GIF onto its logical screen filled with the request's
// background, which also shows through transparent pixels. Interlaced frames are put in row
// order. Empty when the data is no GIF, is cut short before the first frame is complete, or
// the picture is larger than the memory bound.
std::optional<SizedPicture> DecodeGif(PictureBytes& bytes, const DecodeRequest& request);

}  // namespace gfx
