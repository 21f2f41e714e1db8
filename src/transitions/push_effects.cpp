/*
 * Draws one frame from two pieces that meet at a seam set by x for sideways moves and by y for
 * vertical ones. At extent 0 the old picture fills the frame, at full extent the new one does.
 */
#include "gfx/copies.h"
#include "transitions/catalog_effects.h"

// The old image is pushed or squeezed aside while the new one comes in behind it. The pieces
// cover the whole frame; the old image is read from old, which may be the screen itself (the
// moves then read it before overwriting it).
namespace transitions {

ORVANE_WHOLE_FRAME_EFFECT(PushRightFrom) {
  // The old picture moves first, since the new strip lands on columns this copy may still have to
  // read. With w = 100 and x = 30, old columns 0 to 70 go to 30 to 100, then new columns 70 to 100
  // fill 0 to 30.
  gfx::CopyRect(screen, x, 0, old, {0, 0, w - x, h});
  gfx::CopyRect(screen, 0, 0, image, {w - x, 0, w, h});
  (void)y, (void)progress;
}

ORVANE_WHOLE_FRAME_EFFECT(PushLeftFrom) {
  gfx::CopyRect(screen, 0, 0, old, {x, 0, w, h});
  gfx::CopyRect(screen, w - x, 0, image, {0, 0, x, h});
  (void)y, (void)progress;
}

ORVANE_WHOLE_FRAME_EFFECT(PushSqueezeRightFrom) {
  // All of the old picture is squeezed into the w - x columns right of the seam, which leaves a
  // target of no width once x reaches w.
  gfx::StretchCopy(screen, {x, 0, w, h}, old, {0, 0, w, h});
  gfx::CopyRect(screen, 0, 0, image, {w - x, 0, w, h});
  (void)y, (void)progress;
}

ORVANE_WHOLE_FRAME_EFFECT(PushSqueezeLeftFrom) {
  gfx::StretchCopy(screen, {0, 0, w - x, h}, old, {0, 0, w, h});
  gfx::CopyRect(screen, w - x, 0, image, {0, 0, x, h});
  (void)y, (void)progress;
}

ORVANE_WHOLE_FRAME_EFFECT(PushDownFrom) {
  gfx::CopyRect(screen, 0, y, old, {0, 0, w, h - y});
  gfx::CopyRect(screen, 0, 0, image, {0, h - y, w, h});
  (void)x, (void)progress;
}

ORVANE_WHOLE_FRAME_EFFECT(PushUpFrom) {
  // The top y rows of the old picture drop out, and the new one's top y rows enter below the seam
  // at h - y.
  gfx::CopyRect(screen, 0, 0, old, {0, y, w, h});
  gfx::CopyRect(screen, 0, h - y, image, {0, 0, w, y});
  (void)x, (void)progress;
}

ORVANE_WHOLE_FRAME_EFFECT(PushSqueezeDownFrom) {
  gfx::StretchCopy(screen, {0, y, w, h}, old, {0, 0, w, h});
  gfx::CopyRect(screen, 0, 0, image, {0, h - y, w, h});
  (void)x, (void)progress;
}

ORVANE_WHOLE_FRAME_EFFECT(PushSqueezeUpFrom) {
  gfx::StretchCopy(screen, {0, 0, w, h - y}, old, {0, 0, w, h});
  gfx::CopyRect(screen, 0, h - y, image, {0, 0, w, y});
  (void)x, (void)progress;
}

// These forms pass the screen as the old picture, so it must hold that picture unshifted on each
// call: x and y count from the start, not from the frame before.
ORVANE_EFFECT(PushRight) { PushRightFrom(screen, screen, image, w, h, x, y, progress, nullptr); }
ORVANE_EFFECT(PushLeft) { PushLeftFrom(screen, screen, image, w, h, x, y, progress, nullptr); }
ORVANE_EFFECT(PushSqueezeRight) { PushSqueezeRightFrom(screen, screen, image, w, h, x, y, progress, nullptr); }
ORVANE_EFFECT(PushSqueezeLeft) { PushSqueezeLeftFrom(screen, screen, image, w, h, x, y, progress, nullptr); }
ORVANE_EFFECT(PushDown) { PushDownFrom(screen, screen, image, w, h, x, y, progress, nullptr); }
ORVANE_EFFECT(PushUp) { PushUpFrom(screen, screen, image, w, h, x, y, progress, nullptr); }
ORVANE_EFFECT(PushSqueezeDown) { PushSqueezeDownFrom(screen, screen, image, w, h, x, y, progress, nullptr); }
ORVANE_EFFECT(PushSqueezeUp) { PushSqueezeUpFrom(screen, screen, image, w, h, x, y, progress, nullptr); }

}  // namespace transitions
