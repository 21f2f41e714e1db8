#pragma once
#include "gfx/content/ycbcr_rows.h"
#include "gfx/picture_decoder.h"
#include "gfx/srgb_conversion.h"

namespace gfx {

// How the planes of a decoded HEIF or AVIF picture are to be shown.
struct PlanesLook {
  int orientation = 1;            // EXIF 1..8, still to be applied to the planes as stored
  bool premultiplied = false;     // colours multiplied by their alpha already
  const SrgbConversion* to_srgb = nullptr;
};

// The picture the planes hold, upright, its transparent parts on the request's background and
// brought to the size it is shown at row by row, so that it never exists whole in 8 bits.
SizedPicture PictureFromPlanes(const YcbcrPlanes& planes, const PlanesLook& look,
                               const DecodeRequest& request);

}  // namespace gfx
