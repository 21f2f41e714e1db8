/*
 * Works out where a caption goes: position 5 starts from the point given, the others centre it
 * across the surface and choose its height by the picture or an edge.
 */
#include "show/caption_position.h"

#include <algorithm>

namespace show {

CaptionPoint CaptionOrigin(int CaptionPosition, int CaptionX, int CaptionY, int W, int H,
                           int text_width, int text_height, const gfx::Rect& PictureArea) {
  if (CaptionPosition == 5) {
    CaptionPoint p{std::max(CaptionX, 0), std::max(CaptionY, 0)};
    if (p.x > W) p.x = W - text_width;
    if (p.y > H) p.y = H - text_height;
    return p;
  }
  CaptionPoint p{std::max((W - text_width) / 2, 0), 0};
  const int line = text_height + 10;  // the caption keeps 10 pixels from what it sits next to
  const int d = PictureArea.Height();
  switch (CaptionPosition) {
    case 1: p.y = (H - d) / 2 + d + 10; break;
    case 2: p.y = (H - d) / 2 - line; break;
    case 3: p.y = H - line; break;
    case 4: p.y = 10; break;
  }
  // With H 600 and a text 20 high, y ends between 10 and 570.
  p.y = std::min(std::max(p.y, 10), H - line);
  return p;
}

}  // namespace show
