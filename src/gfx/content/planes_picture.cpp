/*
 * Makes the shown picture from decoded planes, one stored row at a time. Each row becomes BGRA, is
 * converted to sRGB if a conversion is given, is blended into three bytes a pixel and goes to
 * DecodedRows.
 */
#include "gfx/content/planes_picture.h"

#include <vector>

#include "gfx/alpha_blend.h"
#include "gfx/decoded_rows.h"
#include "gfx/orientation.h"

namespace gfx {

SizedPicture PictureFromPlanes(const YcbcrPlanes& planes, const PlanesLook& look,
                               const DecodeRequest& request) {
  const PictureSize stored{planes.width, planes.height};
  // Orientations that swap the axes exchange width and height: 4000 x 3000 stored is 3000 x 4000
  // upright. The shown size is worked out from the upright one.
  const PictureSize full = OrientationSwapsAxes(look.orientation)
                               ? PictureSize{stored.height, stored.width}
                               : stored;
  DecodedRows rows(stored, full, DecodedSize(full, request.shown), look.orientation);
  const YcbcrRows colours(planes);
  const AlphaBlend blend(request.background);
  std::vector<std::uint8_t> bgra(std::size_t{4} * stored.width);
  for (int y = 0; y < stored.height; ++y) {
    colours.BgraRow(y, bgra.data());
    // The conversion comes before blending, so that the background is mixed in as given and not
    // converted itself.
    if (look.to_srgb) look.to_srgb->BgraRow(bgra.data(), stored.width);
    std::uint8_t* out = rows.Next();
    const std::uint8_t* in = bgra.data();
    for (int x = 0; x < stored.width; ++x, in += 4, out += 3) {
      for (int c = 0; c < 3; ++c) {
        out[c] = !planes.alpha          ? in[c]
                 : look.premultiplied ? blend.Premultiplied(in[c], in[3], c)
                                      : blend.Straight(in[c], in[3], c);
      }
    }
    rows.Commit();
  }
  return rows.Finish();
}

}  // namespace gfx
