/*
 * Builds the region where the new picture shows from one rounded rectangle per style. Edges placed
 * beyond the picture stay unseen, so its curved front sweeps across; an unlisted style gives an
 * empty region.
 */
#include "gfx/region_builders.h"
#include "transitions/builtin_regions.h"

namespace transitions {

gfx::Region CurvedReveal(int style, const Extents& e) {
  const int W = e.w, H = e.h, X = e.x, Y = e.y;
  auto rr = [](int l, int t, int r, int b, int cw, int ch) {
    return gfx::MakeRoundRectRegion({l, t, r, b}, cw, ch);
  };
  switch (style) {
    // With W = 100 the right edge travels from 0 to 200, which takes the curve past the picture's
    // far side.
    case 58: return rr(-2 * W, -5, 2 * X, H + 5, 2 * W, 2 * W);
    case 59: return rr(W - 2 * X, -5, 3 * W, H + 5, 2 * W, 2 * W);
    case 69: return rr(-5, -2 * H, W + 5, 2 * Y, 2 * H, 2 * H);
    case 70: return rr(-5, H - 2 * Y, W + 5, 3 * H, 2 * H, 2 * H);
    case 80: return rr(-2 * W, -2 * H, 2 * X, 2 * Y, 2 * W, 2 * H);
    case 81: return rr(W - 2 * X, -2 * H, 3 * W, 2 * Y, 2 * W, 2 * H);
    case 82: return rr(-2 * W, H - 2 * Y, 2 * X, 3 * H, 2 * W, 2 * H);
    // Its corner is 2H wide where the siblings use 2W: a tighter curve on landscape pictures.
    case 83: return rr(W - 2 * X, H - 2 * Y, 3 * W, 3 * H, 2 * H, 2 * H);
    case 84: return rr(W / 2 - X, H / 2 - Y, W / 2 + X, H / 2 + Y, 9 * X / 5, 9 * Y / 5);
    case 85:
      // The rounded rectangle is the hole still showing the old picture; it shrinks towards the
      // centre as X nears W.
      return gfx::Xor(gfx::Region::FromRect({0, 0, W, H}),
                      rr(X - W / 2, Y - H / 2, 3 * W / 2 - X, 3 * H / 2 - Y, 9 * (W - X) / 5,
                         9 * (H - Y) / 5));
    default: return {};
  }
}

}  // namespace transitions
