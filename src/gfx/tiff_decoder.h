#pragma once
#include <optional>

#include "gfx/picture_decoder.h"

namespace gfx {

// Decodes the first page of a TIFF into a 24-bit bitmap, upright by its orientation tag,
// blending transparent parts onto the request's background. 8- and 16-bit RGB and gray are
// read a row (or a row of tiles) at a time; every other kind (palette, bilevel, CMYK, YCbCr,
// separate planes) a strip or a row of tiles at a time through libtiff's RGBA reader. The rows
// are brought to the shown size as they come. Empty when the data is no TIFF libtiff can read or
// the picture is larger than the memory bound.
std::optional<SizedPicture> DecodeTiff(PictureBytes& bytes, const DecodeRequest& request);

}  // namespace gfx
