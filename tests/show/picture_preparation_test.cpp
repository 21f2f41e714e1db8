/*
 * Checks how a picture becomes the bitmap that a surface shows: scaled to fit, tiled, cut to its
 * centre, placed at random, laid over a back image or padded. Each test fills the settings, calls
 * PreparePicture and reads the result from the SurfacePicture it passed in. That object carries
 * state from call to call: the size in PreparedPicture decides the padding of the next picture.
 * Coordinates pictures have pixels that tell their own place, so a shift is noticed.
 */
#include "show/picture_preparation.h"

#include <gtest/gtest.h>

#include "platform/random.h"
#include "show_test_support.h"

namespace {

using show_test::Bgr;
using show_test::CoordinatePixel;
using show_test::Coordinates;
using show_test::Flat;
using show_test::Pixel;
using show_test::Whole;

constexpr std::uint32_t kColor = 0x302010;
const gfx::Rect kSurface{0, 0, 1024, 768};

show::PresentationSettings Settings(int SizeMode) {
  show::PresentationSettings settings;
  settings.Color = kColor;
  settings.SizeMode = SizeMode;
  return settings;
}

TEST(PicturePreparation, ReducedPixelsTakeTheSizeOfTheFullPicture) {
  // A 6000 x 4000 photo decoded at half size still ends at the size the rules give it.
  show::SurfacePicture surface;
  // The height limits: 1080 / 4000 = 0.27, and 6000 x 0.27 = 1620, so the width stays below 1920.
  show::PreparePicture({Flat(3000, 2000, 0x445566), 6000, 4000}, Settings(0), {0, 0, 1920, 1080},
                       surface);
  EXPECT_EQ(surface.Picture.Width(), 1620);
  EXPECT_EQ(surface.Picture.Height(), 1080);
  EXPECT_EQ(surface.PictureArea, (gfx::Rect{0, 0, 1620, 1080}));
  ASSERT_TRUE(surface.PreparedPicture);
  EXPECT_EQ(surface.PreparedPicture->width, 1620);
  EXPECT_EQ(Pixel(surface.Picture, 800, 500), Bgr(0x445566));
}

TEST(PicturePreparation, ModeFourTilesSmallPicturesOverTheSurface) {
  show::SurfacePicture surface;
  show::PreparePicture(Whole(Coordinates(200, 100)), Settings(4), kSurface, surface);
  ASSERT_EQ(surface.Picture.Width(), 1024);
  ASSERT_EQ(surface.Picture.Height(), 768);
  // Points on both sides of tile borders: (200, 0) starts the second tile, (537, 421) is (137, 21)
  // of its tile, and the last pixel is (23, 67) of a tile cut off by the edge.
  for (auto [x, y] : {std::pair{0, 0}, {199, 99}, {200, 0}, {537, 421}, {1023, 767}}) {
    EXPECT_EQ(Pixel(surface.Picture, x, y), CoordinatePixel(x % 200, y % 100)) << x << "," << y;
  }
}

TEST(PicturePreparation, ModeOneCutsTheCentreOfLargerPictures) {
  struct Case {
    int w, h;
    int source_x, source_y;  // source pixel at the surface's top-left picture pixel
    int dest_x, dest_y;      // where that pixel lands
  };
  // A side larger than the surface loses (2000 - 1024) / 2 = 488 columns or (1000 - 768) / 2 = 116
  // rows at its start; a smaller one is centred, as (768 - 500) / 2 = 134.
  for (const Case& c : {Case{2000, 1000, 488, 116, 0, 0}, Case{2000, 500, 488, 0, 0, 134},
                        Case{600, 900, 0, 66, 212, 0}}) {
    SCOPED_TRACE(c.w);
    show::SurfacePicture surface;
    show::PreparePicture(Whole(Coordinates(c.w, c.h)), Settings(1), kSurface, surface);
    ASSERT_EQ(surface.Picture.Width(), 1024);
    ASSERT_EQ(surface.Picture.Height(), 768);
    EXPECT_EQ(surface.PictureArea, (gfx::Rect{0, 0, 1024, 768}));
    EXPECT_EQ(Pixel(surface.Picture, c.dest_x, c.dest_y), CoordinatePixel(c.source_x, c.source_y));
    // The opposite corner catches a wrong extent: for 2000 x 500 it is surface pixel (1023, 633)
    // and source pixel (1511, 499).
    EXPECT_EQ(Pixel(surface.Picture, 1023 - c.dest_x, 767 - c.dest_y),
              CoordinatePixel(c.source_x + std::min(c.w, 1024) - 1,
                              c.source_y + std::min(c.h, 768) - 1));
    if (c.dest_x || c.dest_y) {
      EXPECT_EQ(Pixel(surface.Picture, 0, 0), Bgr(kColor));
    }
  }
}

TEST(PicturePreparation, RandomPlacementUsesTheProcessGeneratorAndKeepsThePictureArea) {
  platform::random::SetSeed(99);
  // With the same seed the test draws the numbers that PreparePicture will draw, so the order, x
  // before y, and both ranges have to match.
  const int x = platform::random::Random(1024 - 300);
  const int y = platform::random::Random(768 - 200);
  platform::random::SetSeed(99);
  auto settings = Settings(0);
  settings.PlaceRandomly = true;
  show::SurfacePicture surface;
  show::PreparePicture(Whole(Coordinates(300, 200)), settings, kSurface, surface);
  ASSERT_EQ(surface.Picture.Width(), 1024);
  // The area keeps the picture's own size at the origin; the random place shows in the pixels
  // alone.
  EXPECT_EQ(surface.PictureArea, (gfx::Rect{0, 0, 300, 200}));
  EXPECT_EQ(Pixel(surface.Picture, x, y), CoordinatePixel(0, 0));
  EXPECT_EQ(Pixel(surface.Picture, x + 299, y + 199), CoordinatePixel(299, 199));
  // Column 0 lies beside the picture unless x is 0; then the picture ends at column 299 and column
  // 1023 is free.
  EXPECT_EQ(Pixel(surface.Picture, x == 0 ? 1023 : 0, 0), Bgr(kColor));

  // A picture that fills the surface has nowhere to go and draws nothing from the generator.
  const auto state = platform::random::State();
  show::SurfacePicture full;
  show::PreparePicture(Whole(Coordinates(1024, 768)), settings, kSurface, full);
  EXPECT_EQ(platform::random::State(), state);
  EXPECT_EQ(Pixel(full.Picture, 0, 0), CoordinatePixel(0, 0));
}

TEST(PicturePreparation, BackImageTiledOrStretchedBehindTheCentredPicture) {
  auto settings = Settings(0);
  settings.BackImage = Coordinates(100, 50);
  settings.BackImageMode = 1;
  show::SurfacePicture tiled;
  show::PreparePicture(Whole(Flat(24, 68, 0xABCDEF)), settings, kSurface, tiled);
  ASSERT_EQ(tiled.Picture.Width(), 1024);
  EXPECT_EQ(Pixel(tiled.Picture, 0, 0), CoordinatePixel(0, 0));
  EXPECT_EQ(Pixel(tiled.Picture, 1023, 767), CoordinatePixel(23, 17));
  EXPECT_EQ(Pixel(tiled.Picture, 500, 350), Bgr(0xABCDEF));  // picture at (500, 350)
  EXPECT_EQ(Pixel(tiled.Picture, 499, 350), CoordinatePixel(99, 0));
  EXPECT_EQ(tiled.PictureArea, (gfx::Rect{0, 0, 24, 68}));

  settings.BackImage = Flat(3, 3, 0x00FF00);
  settings.BackImageMode = 2;
  show::SurfacePicture stretched;
  stretched.PreparedPicture = gfx::PictureSize{2000, 2000};  // no padding with a back image
  show::PreparePicture(Whole(Flat(24, 68, 0xABCDEF)), settings, kSurface, stretched);
  ASSERT_EQ(stretched.Picture.Width(), 1024);
  EXPECT_EQ(Pixel(stretched.Picture, 1023, 0), Bgr(0x00FF00));
  EXPECT_EQ(Pixel(stretched.Picture, 523, 417), Bgr(0xABCDEF));
  // The remembered size is left as it was, neither used nor replaced.
  EXPECT_EQ(stretched.PreparedPicture->width, 2000);
}

TEST(PicturePreparation, PaddingKeepsEachPictureAtLeastAsLargeAsThePreviousOne) {
  // Padding makes the bitmap 3 larger than the previous picture and puts the new one 2 past the
  // centre: 800 + 3 = 803 and (800 - 400) / 2 + 2 = 202. The third step would be padded too if 803
  // x 603 had been remembered, as 500 is less than 603.
  struct Step {
    int w, h;
    gfx::Rect area;
    int padded_w, padded_h;
  };
  // 800x600, then smaller, then larger, then in between: each one is padded to the one
  // before it when smaller, and remembered unpadded.
  const Step steps[] = {
      {800, 600, {0, 0, 800, 600}, 800, 600},
      {400, 300, {202, 152, 602, 452}, 803, 603},
      {1000, 500, {0, 0, 1000, 500}, 1000, 500},
      {600, 400, {202, 52, 802, 452}, 1003, 503},
  };
  show::SurfacePicture surface;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.w);
    show::PreparePicture(Whole(Flat(s.w, s.h, 0xFFFFFF)), Settings(0), kSurface, surface);
    EXPECT_EQ(surface.Picture.Width(), s.padded_w);
    EXPECT_EQ(surface.Picture.Height(), s.padded_h);
    EXPECT_EQ(surface.PictureArea, s.area);
    EXPECT_EQ(surface.PreparedPicture->width, s.w);
    EXPECT_EQ(surface.PreparedPicture->height, s.h);
    EXPECT_EQ(Pixel(surface.Picture, s.area.left, s.area.top), Bgr(0xFFFFFF));
    if (s.area.left > 0) {
      EXPECT_EQ(Pixel(surface.Picture, s.area.left - 1, s.area.top), Bgr(kColor));
    }
  }

  auto settings = Settings(0);
  settings.PadToClient = true;
  show::SurfacePicture padded;
  // Nothing is remembered here, so the padding comes from the surface: 1024 + 3 = 1027 and (1024 -
  // 100) / 2 + 2 = 464.
  show::PreparePicture(Whole(Flat(100, 50, 0xFFFFFF)), settings, kSurface, padded);
  EXPECT_EQ(padded.Picture.Width(), 1027);
  EXPECT_EQ(padded.Picture.Height(), 771);
  EXPECT_EQ(padded.PictureArea, (gfx::Rect{464, 361, 564, 411}));
}

TEST(PicturePreparation, ZoomBeyondTheMemoryBoundKeepsThePictureAsFarAsItGot) {
  auto settings = Settings(1);
  settings.ZoomLevel = 400;  // 101 times: a 200 x 150 picture would become 20200 x 15150
  show::SurfacePicture surface;
  // A marker: if it is still there afterwards, the area was not written.
  surface.PictureArea = {1, 2, 3, 4};
  show::PreparePicture(Whole(Coordinates(200, 150)), settings, kSurface, surface);
  EXPECT_EQ(surface.Picture.Width(), 200);
  EXPECT_EQ(surface.PictureArea, (gfx::Rect{1, 2, 3, 4}));
  EXPECT_FALSE(surface.PreparedPicture);
}

}  // namespace
