#pragma once
#include <optional>

#include "gfx/picture_decoder.h"

namespace gfx {

// Decodes uncompressed true-colour TGA pictures (24 bits, or 32 with alpha blended onto the
// request's background) a row at a time, straight to the shown size; a picture stored bottom
// up is read from its last row. Empty for the other forms (run-length coded, colour-mapped,
// gray, stored right to left) and for damaged files.
std::optional<SizedPicture> DecodeTga(PictureBytes& bytes, const DecodeRequest& request);

}  // namespace gfx
