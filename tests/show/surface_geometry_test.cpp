#include "show/surface_geometry.h"

#include <gtest/gtest.h>

namespace show {
namespace {

TEST(SurfaceGeometry, FitRectKeepsTheShapeAndCentres) {
  struct Case {
    gfx::Rect src, target, expected;
  };
  const Case cases[] = {
      {{0, 0, 800, 600}, {0, 0, 400, 400}, {0, 50, 400, 350}},      // width-bound
      {{0, 0, 300, 600}, {10, 20, 410, 420}, {110, 20, 310, 420}},  // height-bound, offset
      {{0, 0, 40, 30}, {0, 0, 1600, 1200}, {0, 0, 1600, 1200}},     // scales up
      {{0, 0, 0, 30}, {0, 0, 100, 100}, {}},                        // nothing to fit
  };
  for (const Case& c : cases) EXPECT_EQ(FitRect(c.src, c.target), c.expected);
}

TEST(SurfaceGeometry, PlacementAndInvalidation) {
  const gfx::Rect client{0, 0, 200, 100};
  // Centred; a larger picture gets a negative shift.
  EXPECT_EQ(PlacePicture(100, 50, client, true), (gfx::Rect{50, 25, 150, 75}));
  EXPECT_EQ(PlacePicture(300, 50, client, true), (gfx::Rect{-50, 25, 250, 75}));
  EXPECT_EQ(PlacePicture(100, 50, client, false), (gfx::Rect{0, 0, 100, 50}));
  const gfx::Rect pr{50, 25, 150, 75};
  // Not stretched: shifted by the picture's place, clamped to it.
  EXPECT_EQ(MapInvalidArea({-10, 10, 30, 90}, pr, client, true, false, false),
            (gfx::Rect{50, 35, 80, 75}));
  // Stretched over the client: scaled by 2 both ways.
  EXPECT_EQ(MapInvalidArea({10, 10, 30, 20}, pr, client, true, true, false),
            (gfx::Rect{20, 20, 60, 40}));
  // Stretched and fitted: 100 x 50 fits 200 x 100 exactly.
  EXPECT_EQ(MapInvalidArea({10, 10, 30, 20}, pr, client, true, true, true),
            (gfx::Rect{20, 20, 60, 40}));
}

}  // namespace
}  // namespace show
