#include "gfx/orientation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A 3 x 2 picture whose pixels are the letters a..f, row by row.
gfx::Bitmap Letters() {
  gfx::Bitmap bitmap(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) bitmap.Row(y)[3 * x] = static_cast<std::uint8_t>('a' + 3 * y + x);
  }
  return bitmap;
}

std::string Read(const gfx::Bitmap& bitmap) {
  std::string rows;
  for (int y = 0; y < bitmap.Height(); ++y) {
    if (y) rows += '/';
    for (int x = 0; x < bitmap.Width(); ++x) rows += static_cast<char>(bitmap.Row(y)[3 * x]);
  }
  return rows;
}

TEST(Orientation, EachTagTurnsThePictureUpright) {
  // The stored picture is "abc/def"; each tag says how it has to be turned to show upright.
  const std::string expected[9] = {"", "abc/def", "cba/fed", "fed/cba", "def/abc",
                                   "ad/be/cf", "da/eb/fc", "fc/eb/da", "cf/be/ad"};
  for (int orientation = 1; orientation <= 8; ++orientation) {
    EXPECT_EQ(Read(gfx::ApplyOrientation(Letters(), orientation)), expected[orientation])
        << orientation;
  }
  EXPECT_EQ(Read(gfx::ApplyOrientation(Letters(), 0)), "abc/def");
}

TEST(Orientation, UnreadableExifCountsAsUpright) {
  const std::uint8_t junk[] = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(gfx::ExifOrientation(junk, sizeof junk), 1);
  EXPECT_EQ(gfx::ExifOrientation(junk, 0), 1);
}

}  // namespace
