/*
 * Checks regions, and the builders that make them from rectangles, polygons and ellipses, against
 * slow but simple per-pixel rules. ExpectCovers does most of the work: it first has
 * ExpectCanonical check how bands and spans are stored, then compares Contains with a predicate
 * for each pixel of a small plane. Other tests compare whole regions with ==, which works as a
 * test of equal pixel sets only because a set has a single canonical form.
 */
#include "gfx/region.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "gfx/region_builders.h"

namespace gfx {
namespace {

// The loops run from -40 to 39. Random rectangles stay within -30 to 30, which leaves a margin
// where pixels spilled outside a region are noticed.
constexpr int kPlane = 40;  // reference plane covers -kPlane..kPlane in both axes

using Mask = std::function<bool(int, int)>;

// Bands run downwards without overlap, and each owns the spans from first up to, but not
// including, last. An ASSERT that fails here leaves only this function, so ExpectCovers still goes
// on to compare pixels.
void ExpectCanonical(const Region& r) {
  const auto& bands = r.Bands();
  const auto& spans = r.Spans();
  for (std::size_t i = 0; i < bands.size(); ++i) {
    ASSERT_LT(bands[i].top, bands[i].bottom);
    // Rows without pixels get no band; they are a gap between two bands.
    ASSERT_LT(bands[i].first, bands[i].last);
    for (auto k = bands[i].first; k < bands[i].last; ++k) {
      ASSERT_LT(spans[k].left, spans[k].right);
      if (k + 1 < bands[i].last) {
        // The strict comparison demands a gap between neighbours: [0, 5) and [5, 9) have to be
        // stored as [0, 9).
        ASSERT_LT(spans[k].right, spans[k + 1].left);
      }
    }
    if (i + 1 < bands.size()) {
      ASSERT_LE(bands[i].bottom, bands[i + 1].top);
      if (bands[i].bottom == bands[i + 1].top) {
        // Touching bands with the same spans have to be merged into one, or the same pixels could
        // be stored in two ways and == would tell them apart.
        const bool same = std::equal(spans.begin() + bands[i].first, spans.begin() + bands[i].last,
                                     spans.begin() + bands[i + 1].first,
                                     spans.begin() + bands[i + 1].last);
        ASSERT_FALSE(same) << "touching bands with equal spans at " << bands[i].bottom;
      }
    }
  }
}

void ExpectCovers(const Region& r, const Mask& inside) {
  ExpectCanonical(r);
  for (int y = -kPlane; y < kPlane; ++y)
    for (int x = -kPlane; x < kPlane; ++x)
      ASSERT_EQ(r.Contains(x, y), inside(x, y)) << "pixel " << x << "," << y;
}

// Right and bottom edges are outside. An inverted or zero-width rectangle holds no pixel, since no
// x is both at least left and below right.
bool InRects(const std::vector<Rect>& rs, int x, int y) {
  for (const Rect& r : rs)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

std::vector<Rect> RandomRects(std::mt19937& gen, int count) {
  std::uniform_int_distribution<int> c(-30, 30);
  std::vector<Rect> out;
  // Values in braces are evaluated left to right, so the numbers are drawn in a fixed order and a
  // seed gives the same rectangles again.
  for (int i = 0; i < count; ++i) out.push_back({c(gen), c(gen), c(gen), c(gen)});  // some inverted
  return out;
}

TEST(Region, SetOperationsMatchPerPixelReference) {
  std::mt19937 gen(7);
  for (int round = 0; round < 30; ++round) {
    // The counts run through 1 to 9 and 1 to 5. The cycles of 9 and 5 rounds meet again only after
    // 45, so the 30 rounds use 30 different pairs of counts.
    const auto ra = RandomRects(gen, 1 + round % 9);
    const auto rb = RandomRects(gen, 1 + round % 5);
    const Region a = MakeRectsRegion(ra);
    const Region b = MakeRectsRegion(rb);
    auto in_a = [&](int x, int y) { return InRects(ra, x, y); };
    auto in_b = [&](int x, int y) { return InRects(rb, x, y); };
    ExpectCovers(a, in_a);
    ExpectCovers(Union(a, b), [&](int x, int y) { return in_a(x, y) || in_b(x, y); });
    ExpectCovers(Intersection(a, b), [&](int x, int y) { return in_a(x, y) && in_b(x, y); });
    ExpectCovers(Xor(a, b), [&](int x, int y) { return in_a(x, y) != in_b(x, y); });
    ExpectCovers(Difference(a, b), [&](int x, int y) { return in_a(x, y) && !in_b(x, y); });
  }
}

TEST(Region, ManyRectsEnteringTogetherMatchPerPixelReference) {
  // Hundreds of strips that start on a few shared rows, in no order, with empty rows between
  // two groups: a whole batch joins the sweep at once.
  std::mt19937 gen(11);
  std::uniform_int_distribution<int> left(-30, 26), width(1, 4), pick(0, 3);
  // Strips from row -30 end by -20 and the next begin at -12, which leaves rows -20 to -13 empty.
  // Two entries share the top -12 but not the bottom.
  const int tops[] = {-30, -12, -12, 5};
  const int bottoms[] = {-20, -4, 2, 29};
  std::vector<Rect> rects;
  for (int i = 0; i < 400; ++i) {
    const int k = pick(gen), l = left(gen);
    // i % 3 takes 0, 1 or 2 rows off the bottom, so strips that enter together leave on different
    // rows.
    rects.push_back({l, tops[k], l + width(gen), bottoms[k] - (i % 3)});
  }
  ExpectCovers(MakeRectsRegion(rects), [&](int x, int y) { return InRects(rects, x, y); });
}

TEST(Region, EqualPixelSetsHaveEqualForms) {
  // The same L shape built three ways.
  const Region one = MakeRectsRegion({{0, 0, 10, 5}, {0, 5, 4, 10}});
  // In rows 0 to 4 the spans [0, 4) and [4, 10) touch and have to become [0, 10), as in the first
  // form.
  const Region two = Union(Region::FromRect({0, 0, 4, 10}), Region::FromRect({4, 0, 10, 5}));
  const Region three = Difference(Region::FromRect({0, 0, 10, 10}), Region::FromRect({4, 5, 10, 10}));
  EXPECT_EQ(one, two);
  EXPECT_EQ(two, three);
  EXPECT_EQ(one.Bounds(), (Rect{0, 0, 10, 10}));
  EXPECT_TRUE(Xor(one, three).Empty());
  EXPECT_TRUE(Region::FromRect({5, 5, 5, 9}).Empty());
}

// Counts the edges crossing the row of the point to its right: +1 where y grows along the edge, -1
// where it falls. One end of each edge is left out, so a shared vertex counts once and level edges
// not at all. For the triangle (0,0), (20,0), (0,13) and the point (0.5, 0.5), only the slanted
// edge lies to the right, giving 1.
double Winding(const std::vector<Point>& p, double x, double y) {
  int w = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point a = p[i], b = p[(i + 1) % p.size()];
    if (a.y <= y && b.y > y) {
      if ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y) > 0) ++w;
    } else if (a.y > y && b.y <= y) {
      if ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y) < 0) --w;
    }
  }
  return w;
}

TEST(RegionBuilders, PolygonsFollowTheWindingRule) {
  const std::vector<std::vector<Point>> shapes = {
      {{0, 0}, {20, 0}, {0, 13}},                                    // triangle
      {{-30, 5}, {7, -33}, {31, 2}, {3, 29}},                        // diamond
      {{0, -30}, {18, 25}, {-28, -10}, {28, -10}, {-18, 25}},        // star: centre wound twice
      {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}, {-10, -10}, {-10, 10}},   // self-crossing
      {{3, 3}, {20, 3}},                                             // degenerate: no pixel
  };
  for (const auto& shape : shapes) {
    // A pixel belongs to the polygon if the winding number at its centre is not zero, so the
    // twice-wound middle of the star is inside.
    ExpectCovers(MakePolygonRegion(shape),
                 [&](int x, int y) { return Winding(shape, x + 0.5, y + 0.5) != 0; });
  }
}

TEST(RegionBuilders, PolygonsUnionIgnoresOrientation) {
  // Overlapping triangles wound opposite ways must not cancel.
  const std::vector<std::vector<Point>> shapes = {
      {{-20, -20}, {20, -20}, {-20, 20}}, {{20, 20}, {20, -25}, {-25, 20}}, {{0, 0}, {5, 30}}};
  // Uniting the polygons one at a time is the reference. Adding up their windings instead would
  // give 1 - 1 = 0 where the two triangles overlap. The two-point shape adds no pixel.
  Region expected;
  for (const auto& s : shapes) expected = Union(expected, MakePolygonRegion(s));
  EXPECT_EQ(MakePolygonsUnion(shapes), expected);
  EXPECT_FALSE(expected.Empty());
}

TEST(RegionBuilders, EllipsesAndRoundedRectangles) {
  struct Case {
    Rect r;
    int cw, ch;
  };
  const Case cases[] = {{{-20, -10, 25, 30}, 45, 40},  // a full ellipse
                        {{-30, -30, 30, 10}, 20, 12},
                        {{-35, 0, 2, 5}, 200, 200},  // corner larger than the box
                        {{0, 0, 10, 10}, 0, 0}};
  for (const Case& c : cases) {
    // cw and ch are full widths and heights of the corner ellipse, limited to the box. The box 37
    // x 5 with corners of 200 gets radii 18.5 and 2.5, a plain ellipse.
    const double rx = std::min(c.cw, c.r.Width()) / 2.0, ry = std::min(c.ch, c.r.Height()) / 2.0;
    auto inside = [&](int x, int y) {
      const double px = x + 0.5, py = y + 0.5;
      if (px < c.r.left || px >= c.r.right || py < c.r.top || py >= c.r.bottom) return false;
      // Distance into the nearest corner ellipse, if the pixel is in a corner zone.
      const double ex = px < c.r.left + rx ? c.r.left + rx - px
                        : px > c.r.right - rx ? px - (c.r.right - rx) : 0;
      const double ey = py < c.r.top + ry ? c.r.top + ry - py
                        : py > c.r.bottom - ry ? py - (c.r.bottom - ry) : 0;
      // Outside the corner zones the box alone decides. This also keeps corners of size 0 from
      // dividing by zero below.
      if (ex == 0 || ey == 0) return true;
      return (ex / rx) * (ex / rx) + (ey / ry) * (ey / ry) < 1;
    };
    ExpectCovers(MakeRoundRectRegion(c.r, c.cw, c.ch), inside);
  }
  EXPECT_EQ(MakeEllipseRegion({0, 0, 9, 7}), MakeRoundRectRegion({0, 0, 9, 7}, 9, 7));
  // Overlapping ones, an empty one, one past a gap of empty rows, and a small one whose spans lie
  // left of those of a larger one that began further left.
  const std::vector<Rect> boxes{{-10, -10, 12, 6}, {0, -4, 30, 25}, {5, 5, 5, 9},  {40, 60, 50, 70},
                                {-50, 0, 40, 100}, {-45, 0, -35, 10}, {-60, 40, -30, 52}};
  // Some boxes reach beyond the reference plane, so the result is compared with a union of single
  // ellipses instead of pixel by pixel.
  Region each;
  for (const Rect& b : boxes) each = Union(each, MakeEllipseRegion(b));
  EXPECT_EQ(MakeEllipsesUnion(boxes), each);
}

}  // namespace
}  // namespace gfx
