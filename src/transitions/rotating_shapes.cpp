#include <numbers>
#include <vector>

#include "gfx/region_builders.h"
#include "transitions/catalog_effects.h"
#include "transitions/reveal_through.h"
#include "transitions/shape_regions.h"
#include "transitions/transition_seed.h"

// Shapes that grow while turning once over the transition, the same way in every frame.
namespace transitions {
namespace {

double Angle(int progress) { return TurnSign() * progress * std::numbers::pi / 50; }

std::vector<gfx::Point> CentredRectangle(int w, int h, int x, int y) {
  const int wc = w / 2, hc = h / 2;
  return {{wc - x / 2, hc - y / 2}, {wc + x / 2, hc - y / 2}, {wc + x / 2, hc + y / 2},
          {wc - x / 2, hc + y / 2}};
}

void Reveal(RevealTarget& screen, const gfx::Bitmap& image, int w, int h,
            std::vector<gfx::Point> points, int cx, int cy, int progress) {
  RotatePoints(points, static_cast<int>(points.size()) - 1, cx, cy, Angle(progress));
  RevealThrough(screen, image, gfx::MakePolygonRegion(points), w, h);
}

}  // namespace

ORVANE_REVEAL_EFFECT(RotationalRectangle) {
  Reveal(screen, image, w, h, CentredRectangle(w, h, x, y), w / 2, h / 2, progress);
}

ORVANE_REVEAL_EFFECT(RotationalStar) {
  const int wc = w / 2, hc = h / 2;
  Reveal(screen, image, w, h,
         {{wc - 2 * x, hc}, {wc - x / 2, hc - y / 2}, {wc, hc - 2 * y}, {wc + x / 2, hc - y / 2},
          {wc + 2 * x, hc}, {wc + x / 2, hc + y / 2}, {wc, hc + 2 * y}, {wc - x / 2, hc + y / 2}},
         wc, hc, progress);
}

// Turned about the moving point (X, Y): the rectangle spirals from top left to bottom right.
ORVANE_REVEAL_EFFECT(SpiralRectangle) {
  Reveal(screen, image, w, h, CentredRectangle(w, h, x, y), x, y, progress);
}

}  // namespace transitions
