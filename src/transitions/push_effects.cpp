#include "gfx/copies.h"
#include "transitions/catalog_effects.h"

// The old image is pushed or squeezed aside while the new one comes in behind it. The screen
// holds the old image on entry; the moves read it before overwriting it.
namespace transitions {

ORVANE_EFFECT(PushRight) {
  gfx::CopyRect(screen, x, 0, screen, {0, 0, w - x, h});
  gfx::CopyRect(screen, 0, 0, image, {w - x, 0, w, h});
  (void)y, (void)progress;
}

ORVANE_EFFECT(PushLeft) {
  gfx::CopyRect(screen, 0, 0, screen, {x, 0, w, h});
  gfx::CopyRect(screen, w - x, 0, image, {0, 0, x, h});
  (void)y, (void)progress;
}

ORVANE_EFFECT(PushSqueezeRight) {
  gfx::StretchCopy(screen, {x, 0, w, h}, screen, {0, 0, w, h});
  gfx::CopyRect(screen, 0, 0, image, {w - x, 0, w, h});
  (void)y, (void)progress;
}

ORVANE_EFFECT(PushSqueezeLeft) {
  gfx::StretchCopy(screen, {0, 0, w - x, h}, screen, {0, 0, w, h});
  gfx::CopyRect(screen, w - x, 0, image, {0, 0, x, h});
  (void)y, (void)progress;
}

ORVANE_EFFECT(PushDown) {
  gfx::CopyRect(screen, 0, y, screen, {0, 0, w, h - y});
  gfx::CopyRect(screen, 0, 0, image, {0, h - y, w, h});
  (void)x, (void)progress;
}

ORVANE_EFFECT(PushUp) {
  gfx::CopyRect(screen, 0, 0, screen, {0, y, w, h});
  gfx::CopyRect(screen, 0, h - y, image, {0, 0, w, y});
  (void)x, (void)progress;
}

ORVANE_EFFECT(PushSqueezeDown) {
  gfx::StretchCopy(screen, {0, y, w, h}, screen, {0, 0, w, h});
  gfx::CopyRect(screen, 0, 0, image, {0, h - y, w, h});
  (void)x, (void)progress;
}

ORVANE_EFFECT(PushSqueezeUp) {
  gfx::StretchCopy(screen, {0, 0, w, h - y}, screen, {0, 0, w, h});
  gfx::CopyRect(screen, 0, h - y, image, {0, 0, w, y});
  (void)x, (void)progress;
}

}  // namespace transitions
