#include <gtest/gtest.h>

#include <string>

#include "../../support/camera_pictures.h"
#include "../../support/colour_profiles.h"
#include "../../support/tiff_pictures.h"
#include "../picture_test_support.h"
#include "gfx/content/avif_decoder.h"
#include "gfx/content/heif_decoder.h"
#include "gfx/content/jxl_decoder.h"
#include "gfx/resample.h"

namespace {

using picture_test::AsBitmap;
using picture_test::DecodeBytes;
using picture_test::MaxDifference;
using picture_test::MeanDifference;
using picture_test::Pixel;
using picture_test::SamePixels;
using picture_test::ShownAt;
using test_pictures::Bytes;
using test_pictures::CameraOptions;
using test_pictures::DeepPicture;
using test_pictures::TestCard;

constexpr std::uint32_t kBackground = 0x4080C0;  // red 0xC0, green 0x80, blue 0x40

struct Format {
  const char* name;
  Bytes (*encode)(const DeepPicture&, const CameraOptions&);
  gfx::PictureDecoder decode;
  double lossy_mean;  // the mean difference per channel the codec's lossy setting leaves
  int lossless_most;  // the largest difference its lossless setting leaves
};

// HEVC and AV1 store colour at half resolution (4:2:0), so the test card's sharp colour edges
// cost them more than JPEG XL, which keeps full-resolution colour. libheif's lossless HEVC
// still rounds once on the way in (its own decoder shows the same): one level.
const Format kFormats[] = {
    {"HEIC", test_pictures::EncodeHeic, gfx::DecodeHeif, 2.5, 1},
    {"AVIF", test_pictures::EncodeAvif, gfx::DecodeAvif, 2.5, 0},
    {"JPEG XL", test_pictures::EncodeJxl, gfx::DecodeJxl, 1.5, 0},
};

std::optional<gfx::SizedPicture> Decode(const Format& format, const Bytes& bytes,
                                        const gfx::NeededSize& shown = {}) {
  return DecodeBytes(format.decode, bytes, kBackground, shown);
}

// Alpha that varies smoothly enough for a lossy codec, fully clear to fully opaque.
std::vector<std::uint8_t> Ramp(int width, int height) {
  std::vector<std::uint8_t> alpha;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) alpha.push_back(static_cast<std::uint8_t>(x * 255 / (width - 1)));
  }
  return alpha;
}

// What a picture with straight alpha shows on the background, at 8 bits.
gfx::Bitmap OnBackground(const DeepPicture& picture) {
  gfx::Bitmap out(picture.width, picture.height);
  const int top = (1 << picture.depth) - 1;
  const int back[3] = {kBackground & 0xFF, kBackground >> 8 & 0xFF, kBackground >> 16 & 0xFF};  // red first
  auto to8 = [&](int v) { return (v * 255 + top / 2) / top; };
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * picture.width + x;
      const int a = picture.alpha.empty() ? 255 : to8(picture.alpha[at]);
      for (int c = 0; c < 3; ++c) {
        const int v = to8(picture.rgb[3 * at + c]);
        out.Row(y)[3 * x + 2 - c] = static_cast<std::uint8_t>((v * a + back[c] * (255 - a) + 127) / 255);
      }
    }
  }
  return out;
}

// Every 10-bit value in each channel, in different orders, so that a decoder that cuts the
// low bits instead of rounding misses most of them.
DeepPicture TenBitRamp() {
  DeepPicture picture{256, 12, 10, {}, {}};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const int v = (y % 4) * 256 + x;
      picture.rgb.insert(picture.rgb.end(), {static_cast<std::uint16_t>(v),
                                             static_cast<std::uint16_t>(1023 - v),
                                             static_cast<std::uint16_t>((v * 37) % 1024)});
    }
  }
  return picture;
}

TEST(CameraFormats, LossyPicturesShowTheirPixelsWithinTheCodecsTolerance) {
  const auto card = TestCard(96, 64);
  for (const Format& format : kFormats) {
    for (bool alpha : {false, true}) {
      SCOPED_TRACE(std::string(format.name) + (alpha ? " with alpha" : " opaque"));
      const DeepPicture picture = test_pictures::Deep(card, alpha ? Ramp(96, 64) : std::vector<std::uint8_t>{});
      const auto decoded = Decode(format, format.encode(picture, {}));
      ASSERT_TRUE(decoded);
      ASSERT_EQ(decoded->width, 96);
      ASSERT_EQ(decoded->height, 64);
      ASSERT_FALSE(decoded->Pending());
      EXPECT_LT(MeanDifference(decoded->pixels, OnBackground(picture)), format.lossy_mean);
    }
  }
}

// Lossless files hold the source's samples, so what shows is the source rounded to 8 bits
// and put on the background, exactly where the codec is exact.
TEST(CameraFormats, LosslessPicturesOfEightAndTenBitsShowExactlyRounded) {
  for (const Format& format : kFormats) {
    for (int depth : {8, 10}) {
      for (bool alpha : {false, true}) {
        SCOPED_TRACE(std::string(format.name) + " " + std::to_string(depth) + " bits" +
                     (alpha ? " with alpha" : ""));
        DeepPicture picture = depth == 8 ? test_pictures::Deep(TestCard(64, 40)) : TenBitRamp();
        if (alpha) {
          for (int i = 0; i < picture.width * picture.height; ++i) {
            picture.alpha.push_back(static_cast<std::uint16_t>((i * 13) % (1 << depth)));
          }
        }
        const auto decoded = Decode(format, format.encode(picture, {.lossless = true}));
        ASSERT_TRUE(decoded);
        const gfx::Bitmap expected = OnBackground(picture);
        EXPECT_LE(MaxDifference(decoded->pixels, expected), format.lossless_most);
      }
    }
  }
}

// A picture whose top-left corner is marked white, stored as a camera holding it otherwise
// would store it: shown upright, the mark is back in the top-left corner.
TEST(CameraFormats, EveryOrientationShowsThePictureUpright) {
  auto upright = TestCard(48, 32);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) upright.At(x, y) = {255, 255, 255};
  }
  for (const Format& format : kFormats) {
    for (int orientation = 1; orientation <= 8; ++orientation) {
      SCOPED_TRACE(std::string(format.name) + " orientation " + std::to_string(orientation));
      const auto stored = test_pictures::StoredFor(upright, orientation);
      const Bytes file = format.encode(test_pictures::Deep(stored), {.orientation = orientation});
      const auto decoded = Decode(format, file);
      ASSERT_TRUE(decoded);
      ASSERT_EQ(decoded->pixels.Width(), 48);
      ASSERT_EQ(decoded->pixels.Height(), 32);
      EXPECT_LT(MeanDifference(decoded->pixels, AsBitmap(upright)), format.lossy_mean);
      for (int c : Pixel(decoded->pixels, 3, 3)) EXPECT_GT(c, 240);
    }
  }
}

// libheif applies HEIF's turns and mirrors to AVIF files too: it and our reading of them
// into an orientation agree.
TEST(CameraFormats, AvifTransformsAgreeWithLibheifs) {
  const auto card = TestCard(40, 24);
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    const Bytes file = test_pictures::EncodeAvif(test_pictures::Deep(card), {.orientation = orientation});
    const auto ours = DecodeBytes(gfx::DecodeAvif, file);
    const auto theirs = DecodeBytes(gfx::DecodeHeif, file);
    ASSERT_TRUE(ours && theirs);
    ASSERT_EQ(ours->pixels.Width(), theirs->pixels.Width());
    ASSERT_EQ(ours->pixels.Height(), theirs->pixels.Height());
    EXPECT_LT(MeanDifference(ours->pixels, theirs->pixels), 1.0);
  }
}

TEST(CameraFormats, HeicTurnsByItsContainerNotByItsExif) {
  const auto upright = TestCard(48, 32);
  const Bytes file = test_pictures::EncodeHeic(test_pictures::Deep(test_pictures::StoredFor(upright, 6)),
                                               {.orientation = 6, .exif_orientation = 3});
  const auto decoded = DecodeBytes(gfx::DecodeHeif, file);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->pixels.Width(), 48);
  EXPECT_LT(MeanDifference(decoded->pixels, AsBitmap(upright)), 2.5);
}

// Phone cameras store their photos as grids of tiles: the primary image is the grid, shown
// whole with every tile in its place, not one of its tiles.
TEST(CameraFormats, HeicGridShowsWhole) {
  const test_pictures::Rgb colours[] = {{230, 30, 30}, {30, 200, 30}, {30, 30, 230}, {240, 240, 240}};
  std::vector<test_pictures::RgbPicture> tiles;
  for (const auto& colour : colours) tiles.push_back({64, 64, std::vector<test_pictures::Rgb>(64 * 64, colour)});
  const auto decoded = DecodeBytes(gfx::DecodeHeif, test_pictures::EncodeHeicGrid(tiles, 2));
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->pixels.Width(), 128);
  ASSERT_EQ(decoded->pixels.Height(), 128);
  for (int tile = 0; tile < 4; ++tile) {
    SCOPED_TRACE(tile);
    const auto bgr = Pixel(decoded->pixels, 32 + 64 * (tile % 2), 32 + 64 * (tile / 2));
    EXPECT_NEAR(bgr[2], colours[tile].r, 4);
    EXPECT_NEAR(bgr[1], colours[tile].g, 4);
    EXPECT_NEAR(bgr[0], colours[tile].b, 4);
  }
}

// Display P3's (200, 80, 60) lies inside sRGB: it is sRGB's (216, 69, 50) or very near, not
// the file's raw numbers.
TEST(CameraFormats, DisplayP3PicturesShowInSrgb) {
  test_pictures::RgbPicture flat{32, 32, std::vector<test_pictures::Rgb>(32 * 32, {200, 80, 60})};
  for (const Format& format : kFormats) {
    for (bool lossless : {false, true}) {
      SCOPED_TRACE(std::string(format.name) + (lossless ? " lossless" : " lossy"));
      const Bytes file = format.encode(test_pictures::Deep(flat),
                                       {.lossless = lossless, .icc = test_pictures::DisplayP3Profile()});
      const auto decoded = Decode(format, file);
      ASSERT_TRUE(decoded);
      const auto bgr = Pixel(decoded->pixels, 16, 16);
      EXPECT_NEAR(bgr[2], 216, 3);
      EXPECT_NEAR(bgr[1], 69, 3);
      EXPECT_NEAR(bgr[0], 50, 3);
    }
  }
}

// Pictures shown smaller than they are pass through the same resampler as any stretch,
// turned as they come: the reduced picture is exactly the full one resampled.
TEST(CameraFormats, ReducedDecodeIsTheFullPictureResampled) {
  const auto card = TestCard(120, 80);
  for (const Format& format : kFormats) {
    for (int orientation : {1, 6}) {
      SCOPED_TRACE(std::string(format.name) + " orientation " + std::to_string(orientation));
      const Bytes file = format.encode(test_pictures::Deep(test_pictures::StoredFor(card, orientation)),
                                       {.orientation = orientation});
      const auto full = Decode(format, file);
      const auto reduced = Decode(format, file, ShownAt(45, 30));
      ASSERT_TRUE(full && reduced);
      EXPECT_EQ(reduced->width, 120);
      EXPECT_EQ(reduced->height, 80);
      EXPECT_TRUE(SamePixels(reduced->pixels, gfx::Resample(full->pixels, 45, 30)));
    }
  }
}

TEST(CameraFormats, DamagedFilesAreRefused) {
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    const Bytes good = format.encode(test_pictures::Deep(TestCard(64, 64)), {});
    ASSERT_TRUE(Decode(format, good));
    for (std::size_t size : {std::size_t{0}, std::size_t{12}, std::size_t{40}, good.size() / 2,
                             good.size() - 10}) {
      EXPECT_FALSE(Decode(format, Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size))))
          << size;
    }
    // The structure behind the signature ruined: box sizes, item tables, the codestream header.
    Bytes ruined = good;
    for (std::size_t i = 16; i < 64; ++i) ruined[i] = static_cast<std::uint8_t>(0xFF - ruined[i]);
    EXPECT_FALSE(Decode(format, ruined));
    EXPECT_FALSE(Decode(format, test_pictures::EncodePng(TestCard(8, 8))));
  }
}

}  // namespace
