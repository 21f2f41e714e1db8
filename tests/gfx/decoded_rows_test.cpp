/*
 * Checks which size gfx::DecodedSize picks for decoding, and how gfx::DecodedRows builds an
 * upright picture from rows that arrive one at a time. Deliver plays the decoder: it fills the row
 * that Next returns, calls Commit, and calls Finish after the last row. The results are held
 * against ApplyOrientation and Resample run on the whole bitmap.
 */
#include "gfx/decoded_rows.h"

#include <gtest/gtest.h>

#include "gfx/orientation.h"
#include "picture_test_support.h"

namespace {

using picture_test::MaxDifference;
using picture_test::SamePixels;
using picture_test::ShownAt;

// Every pixel its own colour, so that a row or column out of place shows.
gfx::Bitmap Busy(int width, int height) {
  gfx::Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The casts keep the low 8 bits, so values wrap: x = 10, y = 0 gives 370, stored as 114.
      picture_test::SetPixel(bitmap, x, y, static_cast<std::uint8_t>(x * 37 + y * 11),
                             static_cast<std::uint8_t>(x * y + 5), static_cast<std::uint8_t>(y * 53 ^ x));
    }
  }
  return bitmap;
}

// Hands the rows of a stored picture over as a decoder does.
gfx::SizedPicture Deliver(const gfx::Bitmap& stored, gfx::PictureSize full, gfx::PictureSize decoded,
                          int orientation, int rows = -1) {
  // The first size is the picture as stored, while full and decoded are upright: with orientation
  // 6, a stored 97 by 61 has a full size of 61 by 97.
  gfx::DecodedRows sink({stored.Width(), stored.Height()}, full, decoded, orientation);
  // A negative count delivers all rows; a smaller one stops early, as a file cut short would.
  for (int y = 0; y < (rows < 0 ? stored.Height() : rows); ++y) {
    std::copy_n(stored.Row(y), 3 * stored.Width(), sink.Next());
    sink.Commit();
  }
  return sink.Finish();
}

TEST(DecodedRows, PicturesAreDecodedToTheShownSizeOnlyWhenItIsSmaller) {
  const gfx::PictureSize full{5120, 2880};
  struct Case {
    const char* what;
    gfx::NeededSize shown;
    gfx::PictureSize decoded;
  };
  // Being smaller in one direction is enough, even if the other grows, as 1920 by 4000 shows. The
  // last case is narrower too, but its 200 million pixels send it back to the full size.
  const Case cases[] = {
      {"no shown size", {}, full},
      {"smaller both ways", ShownAt(1920, 1080), {1920, 1080}},
      {"smaller one way, larger the other", ShownAt(1920, 4000), {1920, 4000}},
      {"narrower only", ShownAt(5119, 2880), {5119, 2880}},
      {"the same", ShownAt(5120, 2880), full},
      {"larger", ShownAt(10240, 5760), full},
      {"smaller one way, beyond the memory bound", ShownAt(100, 2'000'000), full},
  };
  for (const Case& c : cases) EXPECT_EQ(gfx::DecodedSize(full, c.shown), c.decoded) << c.what;
}

// Rows brought to the decoded size as they come are exactly the whole picture resampled; a
// turned picture is reduced as stored and turned after, which rounds a little differently.
TEST(DecodedRows, ReducedRowsAreTheWholePictureResampledAndTurned) {
  const gfx::Bitmap stored = Busy(97, 61);
  struct Case {
    int orientation;
    gfx::PictureSize decoded;  // upright
    int tolerance;
  };
  // The decoded sizes are upright, so {25, 40} with orientation 6 means stored rows reduced to 40
  // by 25. {50, 90} shrinks the width while stretching the height from 61.
  for (const Case& c : {Case{1, {40, 25}, 0}, Case{1, {13, 61}, 0}, Case{1, {50, 90}, 0},
                        Case{3, {40, 25}, 1}, Case{6, {25, 40}, 1}, Case{8, {61, 12}, 1}}) {
    SCOPED_TRACE(c.orientation);
    const gfx::Bitmap upright = gfx::ApplyOrientation(stored, c.orientation);
    const gfx::PictureSize full{upright.Width(), upright.Height()};
    const gfx::SizedPicture reduced = Deliver(stored, full, c.decoded, c.orientation);
    // The reported size stays that of the full picture; only the bitmap has the decoded size.
    EXPECT_EQ(reduced.width, full.width);
    EXPECT_EQ(reduced.height, full.height);
    // The reference turns first and resamples after, the reverse of the sink's order, hence the
    // tolerance of 1 for turned cases.
    const gfx::Bitmap expected = gfx::Resample(upright, c.decoded.width, c.decoded.height);
    ASSERT_EQ(reduced.pixels.Width(), expected.Width());
    ASSERT_EQ(reduced.pixels.Height(), expected.Height());
    EXPECT_LE(MaxDifference(reduced.pixels, expected), c.tolerance);
  }
}

TEST(DecodedRows, RowsKeptWholeAreTurnedAndMissingOnesStayBlack) {
  const gfx::Bitmap stored = Busy(9, 5);
  // Orientations 5 to 8 swap the sides, so the full size is taken from the turned bitmap, 5 by 9
  // there.
  for (int orientation = 1; orientation <= 8; ++orientation) {
    const gfx::Bitmap upright = gfx::ApplyOrientation(stored, orientation);
    const gfx::PictureSize full{upright.Width(), upright.Height()};
    EXPECT_TRUE(SamePixels(Deliver(stored, full, full, orientation).pixels, upright)) << orientation;
  }
  // Once at full size and once narrowed. Both keep the height of 5, so output rows 0 and 4 depend
  // on stored rows 0 and 4 alone.
  for (gfx::PictureSize decoded : {gfx::PictureSize{9, 5}, gfx::PictureSize{3, 5}}) {
    // Only rows 0 and 1 of the five are delivered before Finish.
    const gfx::SizedPicture cut = Deliver(stored, {9, 5}, decoded, 1, 2);
    ASSERT_EQ(cut.pixels.Width(), decoded.width);
    const gfx::Bitmap complete = Deliver(stored, {9, 5}, decoded, 1).pixels;
    EXPECT_EQ(picture_test::Pixel(cut.pixels, 1, 0), picture_test::Pixel(complete, 1, 0));
    // Busy gives this pixel the values 81, 9 and 213, so black here cannot come from the stored
    // picture.
    EXPECT_EQ(picture_test::Pixel(cut.pixels, 1, 4), (std::vector<int>{0, 0, 0}));
  }
}

}  // namespace
