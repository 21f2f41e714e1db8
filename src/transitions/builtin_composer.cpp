#include "transitions/builtin_composer.h"

#include "gfx/copies.h"
#include "transitions/compose_through.h"
#include "transitions/pixel_effects.h"
#include "transitions/rect_effects.h"
#include "transitions/region_effects.h"

namespace transitions {

gfx::Rect DrawBuiltinEffect(int style, gfx::Bitmap& screen, const gfx::Bitmap& image,
                            const Extents& e, const std::function<void(const gfx::Rect&)>& invalidate) {
  const gfx::Rect whole{0, 0, e.w, e.h};
  const bool between = e.progress > 0 && e.progress < 100;
  if (IsRectEffect(style)) {
    // Earlier pieces are drawn at every progress value; the final pair only in between.
    const RectPiece last = PlanRectEffect(style, e, [&](const RectPiece& p) {
      gfx::StretchCopy(screen, p.d, image, p.s, p.mirror);
      invalidate(p.d);
    });
    if (e.progress == 100) {
      // The last frame is the whole picture, wherever the pieces fell short of it.
      screen = image;  // the same size: share the pixels rather than copy them
      return whole;
    }
    if (between) gfx::StretchCopy(screen, last.d, image, last.s, last.mirror);
    return last.d;
  }
  if (IsPixelEffect(style)) {
    if (e.progress == 100) screen = image;  // the same size: share the pixels rather than copy them
    else if (between) DrawPixelEffect(style, screen, screen, image, e);
    return whole;
  }
  if (IsRegionEffect(style)) {
    // Built at every frame so that the scatter effects draw the same numbers at every step.
    const auto region = BuildRegionEffect(style, e);
    if (e.progress == 100) screen = image;  // the same size: share the pixels rather than copy them
    else if (between && region) gfx::CopyThrough(screen, image, *region);
  }
  return whole;
}

bool DrawWholeBuiltinFrame(int style, gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap& image,
                           const Extents& e) {
  if (IsPixelEffect(style)) {
    DrawPixelEffect(style, screen, old, image, e);
    return true;
  }
  if (IsRegionEffect(style)) {
    const auto region = BuildRegionEffect(style, e);
    ComposeThrough(screen, old, image, region ? *region : gfx::Region());
    return true;
  }
  return false;
}

}  // namespace transitions
