/*
 * Computes a region from the picture's size and the extents x and y or the progress, then shows
 * the image through it with RevealThrough. Growing shapes are passed on directly, while shrinking
 * ones are cut out of the whole picture with Xor. Vertices may lie well outside the picture, which
 * is how slanted edges come to clear its corners. Nothing is kept between calls.
 */
#include <algorithm>
#include <vector>

#include "gfx/region_builders.h"
#include "transitions/catalog_effects.h"
#include "transitions/muldiv.h"
#include "transitions/reveal_through.h"

// Reveals through circles, triangles, bow ties, crosses, zigzag bands and diamonds.
namespace transitions {
namespace {

using Poly = std::vector<gfx::Point>;

gfx::Region Whole(int w, int h) { return gfx::Region::FromRect({0, 0, w, h}); }

// The four inward triangles of the diagonal cross, p and q their half-bases.
gfx::Region CrossTriangles(int w, int h, int p, int q) {
  const int wc = w / 2, hc = h / 2;
  // The side triangles are p deep with half-base q, the top and bottom ones q deep with half-base
  // p. At p = wc and q = hc all four tips meet in the centre and the slanted edges run along the
  // diagonals.
  return gfx::MakePolygonsUnion({Poly{{0, hc - q}, {p, hc}, {0, hc + q}},
                                 Poly{{w, hc - q}, {w - p, hc}, {w, hc + q}},
                                 Poly{{wc - p, 0}, {wc, q}, {wc + p, 0}},
                                 Poly{{wc - p, h}, {wc, h - q}, {wc + p, h}}});
}

}  // namespace

ORVANE_REVEAL_EFFECT(CircularShred) {
  // The radius ends at one and a half times a, enough to reach the corners of a square cell: with
  // a = 20 it ends at 30, and a corner is about 28.3 from the centre. The + 1 keeps a above zero,
  // so the loops below advance even in a tiny picture.
  const int a = std::min(w, h) / 10 + 1, r = muldiv(3 * a, progress, 200);
  std::vector<gfx::Rect> boxes;
  for (int x0 = 0; x0 < w; x0 += 2 * a)
    for (int y0 = 0; y0 < h; y0 += 2 * a) {
      const int cx = x0 + a, cy = y0 + a;
      boxes.push_back({cx - r, cy - r, cx + r, cy + r});
    }
  RevealThrough(screen, image, gfx::MakeEllipsesUnion(boxes), w, h);
  (void)x, (void)y;
}

ORVANE_REVEAL_EFFECT(RevealVLeft) {
  const int hc = h / 2;
  // The tip goes to twice x because the triangle narrows on the way: at x = w and y = h it is
  // still h tall at the right edge, half its base.
  RevealThrough(screen, image, gfx::MakePolygonRegion({{0, hc - y}, {2 * x, hc}, {0, hc + y}}), w, h);
  (void)progress;
}

ORVANE_REVEAL_EFFECT(RevealVRight) {
  const int hc = h / 2;
  RevealThrough(screen, image, gfx::MakePolygonRegion({{w, hc - y}, {w - 2 * x, hc}, {w, hc + y}}),
                w, h);
  (void)progress;
}

ORVANE_REVEAL_EFFECT(RevealVTop) {
  const int wc = w / 2;
  RevealThrough(screen, image, gfx::MakePolygonRegion({{wc - x, 0}, {wc, 2 * y}, {wc + x, 0}}), w, h);
  (void)progress;
}

ORVANE_REVEAL_EFFECT(RevealVBottom) {
  const int wc = w / 2;
  RevealThrough(screen, image, gfx::MakePolygonRegion({{wc - x, h}, {wc, h - 2 * y}, {wc + x, h}}),
                w, h);
  (void)progress;
}

ORVANE_REVEAL_EFFECT(BowTieHorizontal) {
  const int hc = h / 2;
  // Here the tips reach only x, as each triangle has just its own half to cover: they meet at x =
  // w / 2 and overlap from there on.
  RevealThrough(screen, image,
                gfx::MakePolygonsUnion({Poly{{0, hc - y}, {x, hc}, {0, hc + y}},
                                        Poly{{w, hc - y}, {w - x, hc}, {w, hc + y}}}),
                w, h);
  (void)progress;
}

ORVANE_REVEAL_EFFECT(BowTieVertical) {
  const int wc = w / 2;
  // Unlike the horizontal form, the tips go to twice y, so they already meet at y = h / 4.
  RevealThrough(screen, image,
                gfx::MakePolygonsUnion({Poly{{wc - x, 0}, {wc, 2 * y}, {wc + x, 0}},
                                        Poly{{wc - x, h}, {wc, h - 2 * y}, {wc + x, h}}}),
                w, h);
  (void)progress;
}

ORVANE_REVEAL_EFFECT(DiagonalCrossIn) {
  RevealThrough(screen, image, CrossTriangles(w, h, x / 2, y / 2), w, h);
  (void)progress;
}

ORVANE_REVEAL_EFFECT(DiagonalCrossOut) {
  // Xor acts as a subtraction because the triangles lie inside the picture. At x = 0 and y = 0
  // they fill it and nothing shows; at full extent they have no area left.
  RevealThrough(screen, image, gfx::Xor(Whole(w, h), CrossTriangles(w, h, (w - x) / 2, (h - y) / 2)),
                w, h);
  (void)progress;
}

// A band whose edges zigzag with an amplitude of two tenths of the picture and that widens
// until it covers it; `across` is the band's thickness axis.
namespace {
Poly Zigzag(int len, int across, int ext_across, int progress, bool horizontal) {
  const int s = len / 10;
  // Half the band's thickness. For across = 100 at full extent and progress, c is 60, d 60 and e
  // 40: one edge runs between 0 and -20, the other between 100 and 120, so both have left the
  // picture.
  const int c = muldiv(across / 10, progress, 100) + ext_across / 2;
  const int mid = across / 2;
  const int d = across / 10 + mid, e = mid - across / 10;
  Poly p;
  auto add = [&](int along, int off) {
    p.push_back(horizontal ? gfx::Point{along, off} : gfx::Point{off, along});
  };
  // The eleventh step makes up for the division's remainder: with len = 109, s is 10 and ten steps
  // would end at 100.
  for (int k = 0; k <= 11; ++k) add(k * s, (k % 2 == 0 ? d : e) - c);
  // Walking back along the other edge closes the outline without crossing the band.
  for (int k = 11; k >= 0; --k) add(k * s, (k % 2 == 0 ? d : e) + c);
  return p;
}
}  // namespace

ORVANE_REVEAL_EFFECT(ZigzagHorizontal) {
  RevealThrough(screen, image, gfx::MakePolygonRegion(Zigzag(w, h, y, progress, true)), w, h);
  (void)x;
}

ORVANE_REVEAL_EFFECT(ZigzagVertical) {
  RevealThrough(screen, image, gfx::MakePolygonRegion(Zigzag(h, w, x, progress, false)), w, h);
  (void)y;
}

ORVANE_REVEAL_EFFECT(DiamondShred) {
  // A cell's corner is n across and n down from its centre, so a diamond needs r = 2 * n to reach
  // it, which it has at progress 100. At 50 neighbouring tips just touch.
  const int n = std::min(w, h) / 10 + 1, r = muldiv(n, progress, 50);
  std::vector<Poly> diamonds;
  for (int cx = n; cx - n < w; cx += 2 * n)
    for (int cy = n; cy - n < h; cy += 2 * n)
      diamonds.push_back({{cx - r, cy}, {cx, cy - r}, {cx + r, cy}, {cx, cy + r}});
  RevealThrough(screen, image, gfx::MakePolygonsUnion(diamonds), w, h);
  (void)x, (void)y;
}

ORVANE_REVEAL_EFFECT(RevealDiamondOut) {
  const int wc = w / 2, hc = h / 2;
  RevealThrough(screen, image,
                gfx::MakePolygonRegion({{wc - x, hc}, {wc, hc - y}, {wc + x, hc}, {wc, hc + y}}), w, h);
  (void)progress;
}

ORVANE_REVEAL_EFFECT(RevealDiamondIn) {
  const int wc = w / 2, hc = h / 2;
  // The half-width is 2 * wc - x: for w = 100 the diamond spans -50 to 150 at x = 0 and shrinks to
  // the centre at x = 100.
  const gfx::Region diamond =
      gfx::MakePolygonRegion({{x - wc, hc}, {wc, y - hc}, {3 * wc - x, hc}, {wc, 3 * hc - y}});
  RevealThrough(screen, image, gfx::Xor(Whole(w, h), diamond), w, h);
  (void)progress;
}

// A diamond frame that grows inwards and outwards at once.
ORVANE_REVEAL_EFFECT(DiagonalBoxOut) {
  const int wc = w / 2, hc = h / 2;
  // Outer and inner start as the same diamond through the middles of the sides, so Xor gives
  // nothing at first. For w = 100 and x = 100 the outer spans -50 to 150 and the inner has shrunk
  // to a point.
  const gfx::Region outer = gfx::MakePolygonRegion(
      {{-(x / 2), hc}, {wc, -(y / 2)}, {2 * wc + x / 2, hc}, {wc, 2 * hc + y / 2}});
  const gfx::Region inner =
      gfx::MakePolygonRegion({{x / 2, hc}, {wc, y / 2}, {2 * wc - x / 2, hc}, {wc, 2 * hc - y / 2}});
  RevealThrough(screen, image, gfx::Xor(outer, inner), w, h);
  (void)progress;
}

}  // namespace transitions
