#pragma once
#include <optional>

#include "gfx/picture_decoder.h"

namespace gfx {

// Decodes binary PGM and PPM pictures of 8 bits a sample (maxval 255), the form nearly every
// program writes, a row at a time, straight to the shown size. Empty for the other forms (text
// samples, bitmaps, other maxvals) and for damaged files.
std::optional<SizedPicture> DecodePnm(PictureBytes& bytes, const DecodeRequest& request);

}  // namespace gfx
