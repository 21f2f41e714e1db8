#include "show/size_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(SizeRules, ScaledSizeFollowsModeZoomAndFit) {
  struct Case {
    int mode, zoom;
    gfx::PictureSize surface, picture, expected;
  };
  const Case cases[] = {
      {0, 0, {1920, 1080}, {6000, 4000}, {1620, 1080}},  // taller ratio: fit to the height
      {0, 0, {1024, 768}, {2000, 1000}, {1024, 512}},    // wider ratio: fit to the width
      {0, 0, {1024, 768}, {800, 600}, {800, 600}},       // smaller: left alone
      {0, 2, {1024, 768}, {600, 300}, {900, 450}},       // zoom 150 %
      {0, 4, {1024, 768}, {600, 300}, {1024, 512}},      // zoom 200 % then fit
      {0, -4, {1024, 768}, {600, 300}, {60, 30}},        // factor 0 becomes 0.1
      {0, -9, {1024, 768}, {600, 301}, {60, 30}},        // trunc(30.1)
      {1, 0, {1024, 768}, {2000, 1000}, {2000, 1000}},   // original: no scaling (cut later)
      {1, -2, {1024, 768}, {2000, 1000}, {1000, 500}},
      {2, 0, {1024, 768}, {200, 100}, {1024, 512}},      // fit enlarges too
      {2, 0, {1024, 768}, {300, 300}, {768, 768}},
      {3, 0, {1024, 768}, {200, 100}, {1024, 768}},
      {3, 5, {1024, 768}, {200, 100}, {1024, 768}},
      {4, 0, {1024, 768}, {300, 300}, {768, 768}},       // 250 and more: as mode 2
      {4, 3, {1024, 768}, {300, 300}, {768, 768}},       // no zoom in mode 4
  };
  for (const Case& c : cases) {
    show::PresentationSettings settings;
    settings.SizeMode = c.mode;
    settings.ZoomLevel = c.zoom;
    EXPECT_EQ(show::ScaledSize(settings, c.surface, c.picture), c.expected)
        << "mode " << c.mode << " zoom " << c.zoom << " picture " << c.picture.width;
  }
}

TEST(SizeRules, ModeFourTilesOnlyPicturesUnder250) {
  EXPECT_TRUE(show::TilesPicture(4, {200, 100}));
  EXPECT_TRUE(show::TilesPicture(4, {1000, 249}));
  EXPECT_FALSE(show::TilesPicture(4, {250, 250}));
  EXPECT_FALSE(show::TilesPicture(2, {200, 100}));
}

TEST(SizeRules, PixelsAreNeededOnlyAsLargeAsTheRulesShowThePicture) {
  show::PresentationSettings settings;
  EXPECT_EQ(show::ShownSize(settings, {1920, 1080}, {6000, 4000}), (gfx::PictureSize{1620, 1080}));
  settings.SizeMode = 3;  // shrunk one way and stretched the other: shown at the surface's size
  EXPECT_EQ(show::ShownSize(settings, {1920, 4000}, {6000, 3000}), (gfx::PictureSize{1920, 4000}));
  settings.SizeMode = 4;  // tiles need every pixel
  EXPECT_EQ(show::ShownSize(settings, {1920, 1080}, {6000, 200}), (gfx::PictureSize{6000, 200}));
  settings.SizeMode = 0;
  settings.PrepareOnLoad = false;
  EXPECT_EQ(show::ShownSize(settings, {1920, 1080}, {6000, 4000}), (gfx::PictureSize{6000, 4000}));
}

}  // namespace
