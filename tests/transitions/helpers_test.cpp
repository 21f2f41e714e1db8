/*
 * Pins down the small calculations that the transition effects are built on: rounded division, the
 * extents for a progress value, the effect catalogue, the region and point helpers, and blending.
 * Each test makes its own inputs and keeps nothing for the next one. The one shared state is the
 * random generator, which the speckle test seeds again before each region it builds. Expected
 * values are mostly exact integers, so a changed rounding shows up here as a plain number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <cstring>
#include <string>
#include <utility>

#include "gfx/region_builders.h"
#include "platform/random.h"
#include "transitions/blend_rect.h"
#include "transitions/catalog.h"
#include "transitions/complex_region.h"
#include "transitions/extents.h"
#include "transitions/muldiv.h"
#include "transitions/region_effects.h"
#include "transitions/shape_regions.h"

namespace transitions {
namespace {

TEST(Muldiv, RoundsHalvesAwayFromZero) {
  struct Case {
    int a, b, c, expected;
  };
  // Both signs round a half outwards: 1 * -5 / 2 is -2.5 and gives -3. In the largest case the
  // product does not fit 32 bits although the quotient does, so the multiplication has to be done
  // in a wider type.
  const Case cases[] = {{1, 1, 2, 1},    {-1, 1, 2, -1},  {3, 1, 2, 2},  {5, 1, 4, 1},
                        {7, 1, 4, 2},    {-7, 1, 4, -2},  {1, -5, 2, -3}, {2147483647, 2, 2, 2147483647},
                        {256, 1, 33, 8}, {800, 25, 100, 200}};
  for (const Case& c : cases) EXPECT_EQ(muldiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Extents, LongerSideLeads) {
  // At progress 25 the sides 800 and 600 give 200 and 150, and exchanging the sides exchanges the
  // results. At 100 even a side of 3 pixels must reach its full length.
  const Extents landscape = ComputeExtents(800, 600, 25, 4);
  EXPECT_EQ(landscape.x, 200);
  EXPECT_EQ(landscape.y, 150);
  EXPECT_EQ(landscape.snap, 36);
  const Extents portrait = ComputeExtents(600, 800, 25, 4);
  EXPECT_EQ(portrait.y, 200);
  EXPECT_EQ(portrait.x, 150);
  const Extents end = ComputeExtents(3, 1000, 100, 4);
  EXPECT_EQ(end.x, 3);
  EXPECT_EQ(end.y, 1000);
}

TEST(Catalog, NamesAsStoredAndWhoDrawsThem) {
  EXPECT_EQ(EffectCount(), 172);
  EXPECT_EQ(LookupEffect(0), nullptr);
  EXPECT_EQ(LookupEffect(EffectCount() + 1), nullptr);
  const std::pair<int, std::string> spot[] = {
      {1, "Expand from right"},       {18, "Expand from bottom"},
      {33, "Expand from bottom"},     {34, "Expand in from top"},
      {76, "Unven shred from bottom"}, {117, "Starburst anticlockwise from center"},
      {135, "Push and sqeeze down"},   {146, "Rectangles apear from left and disapear to right"},
      {172, "Channel Mix"}};
  // Names are compared letter for letter, unusual spellings included, so any edit to a stored name
  // fails here.
  for (const auto& [n, name] : spot) EXPECT_EQ(LookupEffect(n)->Name, name);
  // The surface composes the first effects itself, catalogue procedures draw the rest.
  const std::pair<int, bool> split[] = {{1, false}, {127, false}, {128, true}, {172, true}};
  for (const auto& [n, catalogue] : split) {
    EXPECT_EQ(IsCatalogueEffect(n), catalogue) << n;
    EXPECT_EQ(LookupEffect(n)->Proc != nullptr, catalogue) << n;
  }
  // Once one effect belongs to the catalogue, the next must too. Together with the checks of 127
  // and 128 this leaves a single boundary between the two groups.
  for (int n = 1; n < EffectCount(); ++n)
    EXPECT_TRUE(!IsCatalogueEffect(n) || IsCatalogueEffect(n + 1)) << n;
  // The composer draws its families by number; every other effect needs its procedure. (Not a
  // compile-time check: with the sanitizers a function's address is no constant.)
  for (const TEffect& e : EffectTable())
    EXPECT_NE(ComposedBySurface(e.Family), e.Proc != nullptr) << e.Number;
}

TEST(TComplexRegion, GrowsInStepsAndBuildsOnce) {
  TComplexRegion builder;
  EXPECT_FALSE(builder.CreateRegion().has_value());
  // Columns one pixel wide, side by side, must join into one rectangle of 501 x 2. The 501st also
  // forces the growth that the capacity of 1000 shows.
  for (int i = 0; i < 501; ++i) builder.AddRect(i, 0, i + 1, 2);
  EXPECT_EQ(builder.Capacity(), 1000);
  EXPECT_EQ(builder.Count(), 501);
  const auto region = builder.CreateRegion();
  ASSERT_TRUE(region.has_value());
  EXPECT_EQ(*region, gfx::Region::FromRect({0, 0, 501, 2}));
  EXPECT_EQ(builder.Bounds(), (gfx::Rect{0, 0, 501, 2}));
  builder.Clear();
  EXPECT_FALSE(builder.CreateRegion().has_value());
  builder.AddRect(5, 5, 3, 3);  // inverted: kept, covers nothing
  EXPECT_EQ(builder.Bounds(), (gfx::Rect{5, 5, 3, 3}));
  // Having a rectangle, not covering any area, decides whether a region comes back: here it exists
  // but is empty, while a cleared builder gives no value.
  ASSERT_TRUE(builder.CreateRegion().has_value());
  EXPECT_TRUE(builder.CreateRegion()->Empty());
}

// Swaps the axes of a region: a span from 10 to 20 in the band from 3 to 5 becomes the rectangle
// {3, 10, 5, 20}. The rectangles do not come out in band order, so they are joined again before
// regions are compared.
gfx::Region Transposed(const gfx::Region& r) {
  std::vector<gfx::Rect> rects;
  for (const auto& band : r.Bands())
    for (std::uint32_t i = band.first; i < band.last; ++i)
      rects.push_back({band.top, r.Spans()[i].left, band.bottom, r.Spans()[i].right});
  return gfx::MakeRectsRegion(rects);
}

// Speckles moving up or down are the sideways ones turned a quarter: with the same draws their
// regions must agree span for span with the sideways ones, which are joined from rectangles.
TEST(ScatterRegions, SpecklesUpAndDownAreTheSidewaysOnesTurned) {
  const std::pair<int, int> sizes[] = {{160, 120}, {1920, 1080}, {37, 23}, {7, 400}, {400, 3}};
  const std::pair<int, int> styles[] = {{125, 123}, {126, 124}};
  for (const auto& [w, h] : sizes)
    for (int progress : {0, 1, 30, 77, 99, 100})
      for (const auto& [vertical, sideways] : styles) {
        const Extents e = ComputeExtents(w, h, progress, 4);
        // Width and height change places along with the progress along them; snap is left as it
        // was.
        Extents turned = e;
        std::swap(turned.w, turned.h);
        std::swap(turned.x, turned.y);
        platform::random::SetSeed(static_cast<std::uint32_t>(progress + w));
        const auto a = BuildRegionEffect(vertical, e);
        // The first build has used up draws, so the same seed is set again; otherwise the second
        // would scatter its speckles differently.
        platform::random::SetSeed(static_cast<std::uint32_t>(progress + w));
        const auto b = BuildRegionEffect(sideways, turned);
        ASSERT_EQ(a.has_value(), b.has_value());
        if (a) {
          EXPECT_TRUE(*a == Transposed(*b)) << vertical << " " << w << "x" << h << " at " << progress;
        }
      }
}

TEST(ShapeRegions, SectorsAndRotation) {
  EXPECT_TRUE(SectorRegion(50, 50, 40, 1, 0.5, -std::numbers::pi / 2).Empty());
  // A half turn clockwise from twelve o'clock in many steps covers the right half.
  const gfx::Region half = SectorRegion(50, 50, 40, 100, std::numbers::pi / 2, -std::numbers::pi / 2);
  EXPECT_TRUE(half.Contains(70, 50));
  EXPECT_FALSE(half.Contains(30, 50));

  std::vector<gfx::Point> pts{{10, 20}, {30, 20}, {30, 40}, {10, 40}};
  const auto original = pts;
  // The second argument is the index of the last point, 3 for four corners and 0 for the single
  // point further down. Half a turn about (20, 30) takes each corner to the opposite one, so (10,
  // 20) becomes (30, 40).
  RotatePoints(pts, 3, 20, 30, 0);
  EXPECT_EQ(pts, original);
  RotatePoints(pts, 3, 20, 30, std::numbers::pi);
  EXPECT_EQ(pts, (std::vector<gfx::Point>{{30, 40}, {10, 40}, {10, 20}, {30, 20}}));
  // Clockwise on screen: a point right of the centre moves below it.
  std::vector<gfx::Point> one{{10, 0}};
  RotatePoints(one, 0, 0, 0, std::numbers::pi / 2);
  EXPECT_EQ(one[0], (gfx::Point{0, 10}));
}

TEST(BlendRect, ZeroKeepsHundredCopies) {
  gfx::Bitmap screen(3, 2), image(3, 2);
  // The two patterns differ in every byte: they could only agree where 48 * i equals 255 modulo
  // 256, and an even number never does. A byte that was wrongly kept or copied is therefore
  // noticed.
  for (std::size_t i = 0; i < screen.SizeInBytes(); ++i) {
    screen.Data()[i] = static_cast<std::uint8_t>(i * 37);
    image.Data()[i] = static_cast<std::uint8_t>(255 - i * 11);
  }
  const gfx::Bitmap before = screen;
  BlendRect(screen, image, 0, 2, 3, 0, 0);
  EXPECT_EQ(std::memcmp(screen.Data(), before.Data(), screen.SizeInBytes()), 0);
  BlendRect(screen, image, 100, 2, 3, 0, 0);
  // Only the 9 bytes of the three pixels are compared, as copying need not touch row padding. The
  // check for zero above covers the whole buffer.
  for (int y = 0; y < 2; ++y) EXPECT_EQ(std::memcmp(screen.Row(y), image.Row(y), 9), 0);
  // Halfway: s + ((128 * (i - s)) >> 8), the shift rounding towards minus infinity.
  gfx::Bitmap a(1, 1), b(1, 1);
  a.Row(0)[0] = 10;
  b.Row(0)[0] = 1;
  // Rounding the shift towards zero would give 10 - 4 = 6, so this pair tells the two roundings
  // apart.
  BlendRect(a, b, 50, 1, 1, 0, 0);
  EXPECT_EQ(a.Row(0)[0], 5);  // 10 + (-1152 >> 8) = 10 - 5
}

}  // namespace
}  // namespace transitions
