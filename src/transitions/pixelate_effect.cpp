#include <algorithm>

#include "gfx/copies.h"
#include "transitions/blend_rect.h"
#include "transitions/catalog_effects.h"
#include "transitions/muldiv.h"

namespace transitions {

// The old image zooms into its centre until it is a few huge pixels, cross-fades to the new
// image while most magnified, and the new image zooms back out. The zoomed window covers the
// whole frame.
ORVANE_WHOLE_FRAME_EFFECT(PixelateFrom) {
  const bool second_half = progress > 50;
  const gfx::Bitmap* source = second_half ? &image : &old;
  const int r = second_half ? muldiv(progress - 100, 82, 50) + 180 : 180 - muldiv(progress, 82, 50);
  const int xe = second_half ? w - x : x;
  const int ye = second_half ? h - y : y;
  const int xs = muldiv(xe, r, 100), ys = muldiv(ye, r, 100);
  const int sw = std::max(w - 2 * xs, 2), sh = std::max(h - 2 * ys, 2);
  if (progress > 40 && progress < 60) {
    // The blend works on the screen's window, which must hold the old image.
    if (&old != &screen) gfx::CopyRect(screen, xs, ys, old, {xs, ys, xs + sw, ys + sh});
    BlendRect(screen, image, 5 * progress - 200, sh, sw, ys, xs);
    source = &screen;
  }
  // Only the window is read; a copy of it lets the screen be its own source.
  gfx::Bitmap window(sw, sh);
  gfx::CopyRect(window, 0, 0, *source, {xs, ys, xs + sw, ys + sh});
  gfx::StretchCopy(screen, {-2 * xs, -2 * ys, w + 2 * xs, h + 2 * ys}, window, window.Bounds());
}

ORVANE_EFFECT(Pixelate) { PixelateFrom(screen, screen, image, w, h, x, y, progress, nullptr); }

}  // namespace transitions
