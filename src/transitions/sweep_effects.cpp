#include <cmath>
#include <numbers>

#include "transitions/catalog_effects.h"
#include "transitions/reveal_through.h"
#include "transitions/shape_regions.h"

// A pie slice from twelve o'clock that turns once around the centre over the transition.
namespace transitions {
namespace {
void Sweep(RevealTarget& screen, const gfx::Bitmap& image, int w, int h, int progress, int sense) {
  const int wc = w / 2, hc = h / 2;
  const int r = static_cast<int>(std::ceil(std::hypot(double(hc), double(wc))));
  const double start = -std::numbers::pi / 2;
  const double end = start + sense * progress * std::numbers::pi / 50;
  RevealThrough(screen, image, SectorRegion(wc, hc, r, progress, end, start), w, h);
}
}  // namespace

ORVANE_REVEAL_EFFECT(SweepClockwise) {
  Sweep(screen, image, w, h, progress, 1);
  (void)x, (void)y;
}

ORVANE_REVEAL_EFFECT(SweepAnticlockwise) {
  Sweep(screen, image, w, h, progress, -1);
  (void)x, (void)y;
}

}  // namespace transitions
