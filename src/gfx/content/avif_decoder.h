#pragma once
#include <optional>

#include "gfx/picture_bytes.h"
#include "gfx/picture_decoder.h"

namespace gfx {

// AVIF pictures: the first image of the file (of a sequence too), turned and mirrored by its
// irot and imir (libavif leaves them to us: they become an EXIF orientation that the rows
// apply once; an EXIF block inside is not looked at), in sRGB, transparent parts on the
// background.
std::optional<SizedPicture> DecodeAvif(PictureBytes& bytes, const DecodeRequest& request);

// The EXIF orientation (1..8) that shows what HEIF's transforms show: first a turn by
// `quarter_turns` quarters anti-clockwise, then, when `mirror` is 0 or 1, a mirror of the top
// and bottom (0) or of the left and right (1); a `mirror` of -1 is none.
int OrientationOfTransforms(int quarter_turns, int mirror);

}  // namespace gfx
