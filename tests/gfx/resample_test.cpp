/*
 * Checks the stretching of pictures to another size. Small rows with results worked out by hand
 * come first, then a mix of shrinking and enlarging, and flat colour. Weights and Reference then
 * compute the same stretch in floating point, and the resampler has to stay within 1 of it over a
 * range of sizes. The last test covers RealisePixels, which brings a picture's pixels to its
 * stated width and height.
 */
#include "gfx/resample.h"

#include <gtest/gtest.h>

#include <cmath>

#include "picture_test_support.h"

namespace {

// Makes a gray picture one row high. Values have to lie in 0 to 255, as the cast keeps only the
// low byte.
gfx::Bitmap Row(std::vector<int> values) {
  gfx::Bitmap bitmap(static_cast<int>(values.size()), 1);
  for (int x = 0; x < bitmap.Width(); ++x) {
    const auto v = static_cast<std::uint8_t>(values[x]);
    picture_test::SetPixel(bitmap, x, 0, v, v, v);
  }
  return bitmap;
}

// Reads the first byte of each 3-byte pixel, which is enough for the gray rows made by Row.
std::vector<int> Blues(const gfx::Bitmap& bitmap, int y = 0) {
  std::vector<int> out;
  for (int x = 0; x < bitmap.Width(); ++x) out.push_back(bitmap.Row(y)[3 * x]);
  return out;
}

TEST(Resample, ShrinksByAreaAndEnlargesBilinearly) {
  struct Case {
    std::vector<int> source;
    int width;
    std::vector<int> expected;
  };
  // For three pixels shrunk to two, the first target takes all of 0 and half of 90: 45 / 1.5 = 30.
  // The second takes the other half and all of 180: 225 / 1.5 = 150.
  for (const Case& c : {
           Case{{0, 100, 200, 50}, 2, {50, 125}},
           Case{{0, 90, 180}, 2, {30, 150}},           // each target covers 1.5 source pixels
           Case{{10, 20, 30, 40, 50, 60}, 1, {35}},
           Case{{0, 100}, 4, {0, 25, 75, 100}},         // centres at -0.25, 0.25, 0.75, 1.25
           Case{{77}, 3, {77, 77, 77}},
           Case{{1, 2, 3}, 3, {1, 2, 3}},
       }) {
    EXPECT_EQ(Blues(gfx::Resample(Row(c.source), c.width, 1)), c.expected);
  }
}

TEST(Resample, AxesAreIndependentAndFlatAreasStayExact) {
  gfx::Bitmap column(1, 4);
  const int values[] = {0, 100, 200, 50};
  for (int y = 0; y < 4; ++y) picture_test::SetPixel(column, 0, y, 0, 0, values[y]);
  // One column becomes three while four rows become two. The values are those of the first row
  // test, so the same 50 and 125 have to come out, now down the picture.
  const gfx::Bitmap wide = gfx::Resample(column, 3, 2);
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(wide.Row(0)[3 * x + 2], 50);
    EXPECT_EQ(wide.Row(1)[3 * x + 2], 125);
  }

  gfx::Bitmap flat(97, 61);
  for (int y = 0; y < flat.Height(); ++y) {
    for (int x = 0; x < flat.Width(); ++x) picture_test::SetPixel(flat, x, y, 201, 3, 255);
  }
  // Averaging equal values has to give the same value, which holds only if the weights of a target
  // pixel add up to exactly one. The channel at 255 would show a sum slightly off.
  for (auto [w, h] : {std::pair{13, 7}, std::pair{300, 200}, std::pair{96, 61}}) {
    const gfx::Bitmap out = gfx::Resample(flat, w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        ASSERT_EQ(picture_test::Pixel(out, x, y), (std::vector<int>{201, 3, 255}));
      }
    }
  }
  EXPECT_TRUE(gfx::Resample(flat, 0, 10).Empty());
}

// The stretch worked out in floating point from its definition: per axis, a target pixel
// averages the source pixels it covers (shrinking) or interpolates the two nearest centres
// (enlarging).
std::vector<std::pair<int, double>> Weights(int i, int source, int target) {
  std::vector<std::pair<int, double>> weights;
  if (target < source) {
    // Target pixel i covers the source from begin to end. With 3 pixels shrunk to 2, pixel 1
    // covers 1.5 to 3 and weighs source 1 by 0.5 / 1.5 and source 2 by 1 / 1.5.
    const double begin = i * double(source) / target, end = (i + 1) * double(source) / target;
    for (int j = int(begin); j < source && j < end; ++j) {
      weights.push_back({j, (std::min<double>(end, j + 1) - std::max<double>(begin, j)) / (end - begin)});
    }
  } else {
    // Clamping repeats the edge pixel beyond the outermost centres. Equal sizes also come here,
    // and each centre then falls on its own pixel.
    const double centre = std::clamp((i + 0.5) * source / target - 0.5, 0.0, source - 1.0);
    // Left stops at source - 2 so that left + 1 exists. For 2 pixels enlarged to 4, the last
    // centre is 1: left is 0 with weight 0, and pixel 1 gets weight 1.
    const int left = std::min(int(centre), std::max(source - 2, 0));
    weights.push_back({left, 1 - (centre - left)});
    if (source > 1) weights.push_back({left + 1, centre - left});
  }
  return weights;
}

gfx::Bitmap Reference(const gfx::Bitmap& source, int width, int height) {
  gfx::Bitmap target(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 3; ++c) {
        double value = 0;
        for (auto [sy, wy] : Weights(y, source.Height(), height)) {
          for (auto [sx, wx] : Weights(x, source.Width(), width)) value += wy * wx * source.Row(sy)[3 * sx + c];
        }
        // The value is rounded once, after both axes are summed, so the reference carries no
        // rounding from a step in between.
        target.Row(y)[3 * x + c] = static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
      }
    }
  }
  return target;
}

// Rows are stretched as they come through a small ring: any target size, shrinking or
// enlarging either way, matches the definition to within the rounding of the fixed point.
TEST(Resample, EverySizeMatchesTheDefinition) {
  gfx::Bitmap source(53, 37);
  for (int y = 0; y < source.Height(); ++y) {
    for (int x = 0; x < source.Width(); ++x) {
      // The remainders jump from high to low between neighbours, giving sharp edges that make a
      // misplaced weight visible. y * 7 reaches 252 at most and needs no remainder.
      picture_test::SetPixel(source, x, y, static_cast<std::uint8_t>((x * 97 + y * 31) % 256),
                             static_cast<std::uint8_t>((x * y * 7) % 256), static_cast<std::uint8_t>(y * 7));
    }
  }
  for (auto [w, h] : {std::pair{53, 37}, std::pair{20, 11}, std::pair{7, 37}, std::pair{53, 5},
                      std::pair{1, 1}, std::pair{80, 12}, std::pair{19, 100}, std::pair{160, 111}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const gfx::Bitmap out = gfx::Resample(source, w, h);
    const gfx::Bitmap reference = Reference(source, w, h);
    for (int y = 0; y < h; ++y) {
      for (int i = 0; i < 3 * w; ++i) ASSERT_NEAR(out.Row(y)[i], reference.Row(y)[i], 1) << y << " " << i;
    }
  }
}

TEST(Resample, RealisingRefusesSizesBeyondTheBound) {
  gfx::SizedPicture picture{gfx::Bitmap(4, 4), 8, 2};
  EXPECT_TRUE(gfx::RealisePixels(picture));
  EXPECT_EQ(picture.pixels.Width(), 8);
  EXPECT_EQ(picture.pixels.Height(), 2);
  // 100000 x 100000 is ten billion pixels. The refusal has to leave the pixels as they were, still
  // 8 wide.
  picture.width = 100000;
  picture.height = 100000;
  EXPECT_FALSE(gfx::RealisePixels(picture));
  EXPECT_EQ(picture.pixels.Width(), 8);
}

}  // namespace
