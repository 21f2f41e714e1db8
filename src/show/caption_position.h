#pragma once
#include "gfx/bitmap.h"

namespace show {

struct CaptionPoint {
  int x = 0;
  int y = 0;
  bool operator==(const CaptionPoint&) const = default;
};

// Top-left corner of a caption of text_width x text_height on a W x H surface, for caption
// positions 1 to 5; `PictureArea` is where the picture lies before any back image or caption.
CaptionPoint CaptionOrigin(int CaptionPosition, int CaptionX, int CaptionY, int W, int H,
                           int text_width, int text_height, const gfx::Rect& PictureArea);

}  // namespace show
