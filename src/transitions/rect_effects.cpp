/*
 * Maps an effect style number and the frame's extents to pairs of destination and source
 * rectangles. Nothing is drawn or remembered here: each call works from its arguments alone.
 * Styles built from several rectangles send the earlier ones through the callback and return the
 * last. The caller has to draw them in that order, since later pieces may cover the edges of
 * earlier ones.
 */
#include "transitions/rect_effects.h"

#include "gfx/rect_ops.h"
#include "transitions/catalog.h"

namespace transitions {
namespace {

using gfx::Rect;

// Source and destination coincide, so the new picture is uncovered in place, neither moved nor
// scaled.
RectPiece Same(const Rect& r) { return {r, r, {}}; }

// The unroll family shows the next strip of the new picture folded back beyond the edge; the
// fold narrows near both ends of the run. extent is how far the unroll has come along a side
// of length len, rest what is left of it.
int FoldWidth(int extent, int len, int rest) {
  // With len 100, extent 10 gives a fold of 5, extent 50 gives 10, and extent 90 with rest 10
  // gives 5 again.
  if (extent < len / 5) return extent / 2;
  if (rest < len / 5) return (len - extent) / 2;
  return len / 10;
}

}  // namespace

// FamilyOf yields an optional; an empty one compares unequal to the family, so a style without a
// family gives false.
bool IsRectEffect(int style) { return FamilyOf(style) == EffectFamily::kRectangle; }

// Right and bottom coordinates are exclusive. Single-rectangle styles never call piece; the others
// call it unchecked, and an empty std::function would throw there.
RectPiece PlanRectEffect(int style, const Extents& e,
                         const std::function<void(const RectPiece&)>& piece) {
  const int W = e.w, H = e.h, X = e.x, Y = e.y;
  const int Xh = X / 2, Yh = Y / 2, Wh = W / 2, Hh = H / 2;
  // W - X and W + X have the same parity, so both halves round alike and the centred band is
  // exactly X wide: W 101 and X 40 give 30 to 70.
  const int Mx1 = (W - X) / 2, Mx2 = (W + X) / 2, My1 = (H - Y) / 2, My2 = (H + Y) / 2;
  const Rect F{0, 0, W, H};
  auto from = [&](const Rect& d, const Rect& s) { return RectPiece{d, s, {}}; };
  auto copy = [&](const RectPiece& p) { piece(p); };
  switch (style) {
    case 1: return from({W - X, 0, W, H}, F);
    case 2: return from({0, 0, X, H}, F);
    // The destination keeps the picture's full size, so it slides in unscaled, hanging over the
    // right edge until X reaches W.
    case 3: return from({W - X, 0, 2 * W - X, H}, F);
    case 4: return from({X - W, 0, X, H}, F);
    case 5: return Same({0, 0, X, H});
    case 6: return Same({W - X, 0, W, H});
    // A strip X wide is stretched over 2 * W - X columns: with W 100 and X 25, 25 columns cover
    // 175. The scale falls to one when X equals W.
    case 7: return from({0, 0, 2 * W - X, H}, {0, 0, X, H});
    case 8: return from({X - W, 0, W, H}, {W - X, 0, W, H});
    case 9: return from({X - W, 0, 2 * W - X, H}, {Mx1, 0, Mx2, H});
    case 10: return from({Mx1, 0, Mx2, H}, F);
    case 11: return Same({Mx1, 0, Mx2, H});
    case 12:
      // The extra pixel makes up for the halving: with W and X both 101, the halves are 0 to 51
      // and 50 to 101, where plain halves would leave column 50 unpainted.
      copy(Same({0, 0, Xh + 1, H}));
      return Same({W - Xh - 1, 0, W, H});
    case 13:
      copy(from({0, 0, Xh + 1, H}, {0, 0, Wh + 1, H}));
      return from({W - Xh - 1, 0, W, H}, {Wh, 0, W, H});
    case 14: {
      const int f = FoldWidth(X, W, W - X);
      const Rect s = gfx::Intersect({X + f, 0, X + 2 * f, H}, F);
      // With W 100 and X 50 the fold is 10 wide: columns 60 to 70, mirrored, go to 49 to 61. The
      // flat part returned next repaints column 49.
      copy({{X - 1, 0, X + f + 1, H}, s, {true, false}});
      return Same({0, 0, X, H});
    }
    case 15: {
      const int u = W - X;
      const int f = FoldWidth(X, W, u);
      const Rect s = gfx::Intersect({u - 2 * f, 0, u - f, H}, F);
      copy({{u - f - 1, 0, u + 1, H}, s, {true, false}});
      return Same({u, 0, W, H});
    }
    case 16:
      copy(Same({0, 0, X, H}));
      // The part not yet reached is filled by stretching the narrow strip just past the edge: with
      // W 100 and X 40, columns 40 to 45 spread over 40 to 100.
      return from({X, 0, W, H}, {X, 0, X + W / 20, H});
    case 17:
      copy(Same({W - X, 0, W, H}));
      return from({0, 0, W - X, H}, {W - X - W / 20, 0, W - X, H});
    // Styles 18 to 34 repeat 1 to 17 along the height, style n matching n - 17, so a change to one
    // usually belongs in its twin.
    case 18: return from({0, H - Y, W, H}, F);
    case 19: return from({0, 0, W, Y}, F);
    case 20: return from({0, H - Y, W, 2 * H - Y}, F);
    case 21: return from({0, Y - H, W, Y}, F);
    case 22: return Same({0, 0, W, Y});
    case 23: return Same({0, H - Y, W, H});
    case 24: return from({0, 0, W, 2 * H - Y}, {0, 0, W, Y});
    case 25: return from({0, Y - H, W, H}, {0, H - Y, W, H});
    case 26: return from({0, Y - H, W, 2 * H - Y}, {0, My1, W, My2});
    case 27: return from({0, My1, W, My2}, F);
    case 28: return Same({0, My1, W, My2});
    case 29:
      copy(Same({0, 0, W, Yh + 1}));
      return Same({0, H - Yh - 1, W, H});
    case 30:
      copy(from({0, 0, W, Yh + 1}, {0, 0, W, Hh + 1}));
      return from({0, H - Yh - 1, W, H}, {0, Hh, W, H});
    case 31: {
      const int f = FoldWidth(Y, H, H - Y);
      const Rect s = gfx::Intersect({0, Y + f, W, Y + 2 * f}, F);
      copy({{0, Y - 1, W, Y + f + 1}, s, {false, true}});
      return Same({0, 0, W, Y});
    }
    case 32: {
      const int v = H - Y;
      const int f = FoldWidth(Y, H, v);
      const Rect s = gfx::Intersect({0, v - 2 * f, W, v - f}, F);
      copy({{0, v - f - 1, W, v + 1}, s, {false, true}});
      return Same({0, v, W, H});
    }
    case 33:
      copy(Same({0, 0, W, Y}));
      return from({0, Y, W, H}, {0, Y, W, Y + H / 20});
    case 34:
      copy(Same({0, H - Y, W, H}));
      return from({0, 0, W, H - Y}, {0, H - Y - H / 20, W, H - Y});
    case 35: return from({W - X, H - Y, W, H}, F);
    case 36: return from({W - X, 0, W, Y}, F);
    case 37: return from({0, 0, X, Y}, F);
    case 38: return from({0, H - Y, X, H}, F);
    case 39: return from({W - X, H - Y, 2 * W - X, 2 * H - Y}, F);
    case 40: return from({W - X, Y - H, 2 * W - X, Y}, F);
    case 41: return from({X - W, Y - H, X, Y}, F);
    case 42: return from({X - W, H - Y, X, 2 * H - Y}, F);
    case 43: return Same({0, 0, X, Y});
    case 44: return Same({0, H - Y, X, H});
    case 45: return Same({W - X, H - Y, W, H});
    case 46: return Same({W - X, 0, W, Y});
    case 47: return from({0, 0, 2 * W - X, 2 * H - Y}, {0, 0, X, Y});
    case 48: return from({0, Y - H, 2 * W - X, H}, {0, H - Y, X, H});
    case 49: return from({X - W, Y - H, W, H}, {W - X, H - Y, W, H});
    case 50: return from({X - W, 0, W, 2 * H - Y}, {W - X, 0, W, Y});
    case 51: return from({X - W, Y - H, 2 * W - X, 2 * H - Y}, {Mx1, My1, Mx2, My2});
    case 52: return from({Mx1, My1, Mx2, My2}, F);
    case 53: return Same({Mx1, My1, Mx2, My2});
    case 54:
      // The four border strips overlap at the corners, which does no harm because each copies
      // pixels to their own place.
      copy(Same({0, 0, W, Yh}));
      copy(Same({0, H - Yh, W, H}));
      copy(Same({0, 0, Xh, H}));
      return Same({W - Xh, 0, W, H});
    case 55:
      copy(Same({0, 0, Xh + 1, Yh + 1}));
      copy(Same({0, H - Yh - 1, Xh + 1, H}));
      copy(Same({W - Xh - 1, H - Yh - 1, W, H}));
      return Same({W - Xh - 1, 0, W, Yh + 1});
    case 56:
      copy(from({0, 0, Xh + 1, Yh + 1}, {0, 0, Wh + 1, Hh + 1}));
      copy(from({0, H - Yh, Xh + 1, H}, {0, Hh + 1, Wh + 1, H}));
      copy(from({W - Xh, H - Yh, W, H}, {Wh + 1, Hh + 1, W, H}));
      return from({W - Xh, 0, W, Yh + 1}, {Wh + 1, 0, W, Hh + 1});
    case 57:
      // Each quarter slides in from a different side: top left from the left, top right from
      // above, bottom right from the right, bottom left from below.
      copy(from({(X - W) / 2, 0, Xh + 1, Hh + 1}, {0, 0, Wh + 1, Hh + 1}));
      copy(from({Wh - 1, (Y - H) / 2, W, Yh + 1}, {Wh - 1, 0, W, Hh + 1}));
      copy(from({W - Xh, Hh - 1, W + Mx1, H}, {Wh + 1, Hh - 1, W, H}));
      return from({0, H - Yh, Wh + 1, H + My1}, {0, Hh + 1, Wh + 1, H});
    // Any other number gets value-initialised rectangles, and piece is not called.
    default: return Same({});
  }
}

}  // namespace transitions
