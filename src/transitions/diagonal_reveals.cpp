#include "gfx/region_builders.h"
#include "transitions/builtin_regions.h"
#include "transitions/muldiv.h"

namespace transitions {

gfx::Region DiagonalReveal(int style, const Extents& e) {
  const int W = e.w, H = e.h, X = e.x, Y = e.y;
  using Tri = std::vector<gfx::Point>;
  switch (style) {
    case 110: return gfx::MakePolygonRegion({{0, 0}, {2 * X, 0}, {0, 2 * Y}});
    case 111: return gfx::MakePolygonRegion({{W, 0}, {W - 2 * X, 0}, {W, 2 * Y}});
    case 112: return gfx::MakePolygonRegion({{0, H}, {2 * X, H}, {0, H - 2 * Y}});
    case 113: return gfx::MakePolygonRegion({{W, H}, {W - 2 * X, H}, {W, H - 2 * Y}});
    case 114:
      return gfx::MakePolygonsUnion(
          {Tri{{0, H}, {0, 0}, {X, H}}, Tri{{W, H}, {W, 0}, {W - X, 0}}});
    case 115:
      return gfx::MakePolygonsUnion(
          {Tri{{W, 0}, {0, 0}, {W, Y}}, Tri{{W, H}, {0, H}, {0, H - Y}}});
    case 116: {
      // Four wedges from the centre, each growing along one edge: a clockwise starburst.
      const gfx::Point c{W / 2, H / 2};
      return gfx::MakePolygonsUnion({Tri{c, {0, H}, {0, H - Y}}, Tri{{0, 0}, {X, 0}, c},
                                     Tri{{W - X, H}, c, {W, H}}, Tri{c, {W, 0}, {W, Y}}});
    }
    case 117: {
      // Triangular shred: a right triangle in each of 10 x 10 cells; its legs reach two cells
      // at the end, which covers every cell.
      std::vector<Tri> cells;
      const int leg = X / 5;
      const int drop = muldiv(leg, H, W);
      for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
          const int left = W * j / 10, top = H * i / 10;
          cells.push_back({{left, top}, {left + leg, top}, {left, top + drop}});
        }
      return gfx::MakePolygonsUnion(cells);
    }
    default: return {};
  }
}

}  // namespace transitions
