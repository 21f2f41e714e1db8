/*
 * Encodes made pictures to JPEG in memory, or reads corpus files, decodes them and compares the
 * result with the picture that went in. JPEG is lossy, so pictures are compared by mean channel
 * difference against a small bound instead of byte for byte. Sizes are asserted before pixels,
 * because the comparison walks both bitmaps by the dimensions of the first. The same path serves
 * turned, reduced, differently coloured and damaged input, so a case differs only in its options,
 * its bytes or the size it asks for.
 */
#include "gfx/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gfx/resample.h"
#include "picture_test_support.h"

namespace {

using picture_test::AsBitmap;
using picture_test::CorpusImage;
using picture_test::MeanDifference;
using picture_test::ReadFile;
using test_pictures::Bytes;
using test_pictures::EncodeJpeg;
using test_pictures::ExifByteOrder;
using test_pictures::JpegColour;
using test_pictures::JpegOptions;
using test_pictures::StoredFor;
using test_pictures::TestCard;

// Leaving `shown` empty asks for the full size. The background is fixed at 0, as no picture here
// has transparent parts.
std::optional<gfx::SizedPicture> Decode(const std::vector<std::uint8_t>& bytes,
                                        const gfx::NeededSize& shown = {}) {
  return picture_test::DecodeBytes(gfx::DecodeJpeg, bytes, 0, shown);
}

// Mean difference over the top `rows` rows only.
double TopDifference(const gfx::Bitmap& a, const gfx::Bitmap& b, int rows) {
  // `rows` must not exceed the height of either picture, since rows are copied without a check.
  // Each row is 3 * width bytes, one per channel.
  gfx::Bitmap top_a(a.Width(), rows), top_b(b.Width(), rows);
  for (int y = 0; y < rows; ++y) {
    std::copy_n(a.Row(y), 3 * a.Width(), top_a.Row(y));
    std::copy_n(b.Row(y), 3 * b.Width(), top_b.Row(y));
  }
  return MeanDifference(top_a, top_b);
}

TEST(JpegDecoder, EveryExifOrientationShowsUpright) {
  const auto card = TestCard(64, 48);
  const gfx::Bitmap upright = AsBitmap(card);
  for (ExifByteOrder order : {ExifByteOrder::Motorola, ExifByteOrder::Intel}) {
    for (int orientation = 1; orientation <= 8; ++orientation) {
      SCOPED_TRACE(std::to_string(orientation) +
                   (order == ExifByteOrder::Motorola ? " big-endian" : " little-endian"));
      JpegOptions options;
      options.orientation = orientation;
      options.byteOrder = order;
      // The card is first laid out the way a file with this tag would store it, so one upright
      // picture is the right answer for all eight tags. For tags 5 to 8 the stored picture is 48 x
      // 64, and the size checks below catch a turn that forgets to swap the sides.
      const auto turned = Decode(EncodeJpeg(StoredFor(card, orientation), options));
      ASSERT_TRUE(turned);
      ASSERT_EQ(turned->width, 64);
      ASSERT_EQ(turned->height, 48);
      ASSERT_FALSE(turned->Pending());
      // Compression changes a pixel a little; a wrong turn or mirror changes it by far more.
      EXPECT_LT(MeanDifference(turned->pixels, upright), 4.0);
    }
  }
  // A tag outside 1..8 means nothing: the picture shows as stored.
  JpegOptions nonsense;
  // The card goes in unturned here, so any turn applied for the 9 would show up as a large
  // difference.
  nonsense.orientation = 9;
  const auto stored = Decode(EncodeJpeg(card, nonsense));
  ASSERT_TRUE(stored);
  EXPECT_LT(MeanDifference(stored->pixels, upright), 4.0);
}

// Pictures from real cameras and editors, each set shot in all eight orientations.
TEST(JpegDecoder, CorpusOrientationSetsShowUpright) {
  // The corpus lies outside the sources, so a machine without it skips this test instead of
  // failing it.
  const std::string folder = CorpusImage("jpeg/");
  if (!testing_support::CorpusPresent(folder)) GTEST_SKIP() << testing_support::NoCorpus(folder);
  struct Set {
    std::string prefix;
    std::string upright;
  };
  // The first set has its own tag 1 file as the reference, the second a separate unturned picture.
  // That is why the loop below starts at 2.
  for (const Set& set : {Set{"jpeg/exif-orientation/Landscape_", "jpeg/exif-orientation/Landscape_1.jpg"},
                         Set{"jpeg/pillow/hopper_orientation_", "jpeg/pillow/hopper.jpg"}}) {
    const auto upright = Decode(ReadFile(CorpusImage(set.upright)));
    ASSERT_TRUE(upright);
    for (int orientation = 2; orientation <= 8; ++orientation) {
      const std::string name = set.prefix + std::to_string(orientation) + ".jpg";
      SCOPED_TRACE(name);
      const auto turned = Decode(ReadFile(CorpusImage(name)));
      ASSERT_TRUE(turned);
      ASSERT_EQ(turned->width, upright->width);
      ASSERT_EQ(turned->height, upright->height);
      // Both sides are decoded from lossy files here, so the bound is wider than the 4.0 used
      // against an exact card.
      EXPECT_LT(MeanDifference(turned->pixels, upright->pixels), 6.0);
    }
  }
}

// A picture shown smaller comes at the shown size (a DCT scale that covers it, then the
// resampler), shows what the full decode brought to that size shows, and carries its full size.
TEST(JpegDecoder, ReducedDecodeComesAtTheShownSizeAndKeepsTheFullSize) {
  const Bytes jpeg = EncodeJpeg(TestCard(1800, 1200));
  const auto full = Decode(jpeg);
  ASSERT_TRUE(full);
  const int w = full->width, h = full->height;
  ASSERT_EQ(w, 1800);
  ASSERT_EQ(h, 1200);
  struct Case {
    gfx::PictureSize shown;
    gfx::PictureSize pixels;
  };
  // The sizes sit around the DCT scales of an 1800 x 1200 picture: 225 x 150 is exactly one
  // eighth, while 226 is one pixel too wide for it and needs a larger scale. 901 is likewise just
  // past one half. 4000 x 600 is wider than the picture but lower, and still comes at the shown
  // size; only when neither side is smaller, as with 4000 x 3000, does the picture stay at its
  // full size.
  for (const Case& c : {Case{{100, 100}, {100, 100}}, Case{{225, 150}, {225, 150}},
                        Case{{226, 150}, {226, 150}}, Case{{900, 600}, {900, 600}},
                        Case{{901, 10}, {901, 10}}, Case{{4000, 600}, {4000, 600}},
                        Case{{w, h}, {w, h}}, Case{{4000, 3000}, {w, h}}}) {
    SCOPED_TRACE(std::to_string(c.shown.width) + "x" + std::to_string(c.shown.height));
    gfx::PictureSize asked_for;
    // The callback records the size it is given, to prove that the decoder asks with the full size
    // and not with an already reduced one.
    const auto reduced = Decode(jpeg, [&](gfx::PictureSize s) {
      asked_for = s;
      return c.shown;
    });
    ASSERT_TRUE(reduced);
    EXPECT_EQ(asked_for, (gfx::PictureSize{w, h}));
    EXPECT_EQ(reduced->width, w);
    EXPECT_EQ(reduced->height, h);
    ASSERT_EQ(reduced->pixels.Width(), c.pixels.width);
    ASSERT_EQ(reduced->pixels.Height(), c.pixels.height);
    // A DCT scale followed by the resampler does not give the same bytes as resampling the full
    // decode, so the two need only be close.
    EXPECT_LT(MeanDifference(reduced->pixels,
                             gfx::Resample(full->pixels, c.pixels.width, c.pixels.height)),
              2.0);
  }
}

// The shown size refers to the picture after its turn. A decoder that applied 450 x 300 to the
// stored 1200 x 1800 pixels would end up with swapped sides or a distorted picture.
TEST(JpegDecoder, QuarterTurnedPictureIsReducedByItsUprightSize) {
  // Stored 1200 x 1800, shown 1800 x 1200 after its turn.
  const auto card = TestCard(1800, 1200);
  JpegOptions turned;
  turned.orientation = 6;
  const auto reduced = Decode(EncodeJpeg(StoredFor(card, 6), turned),
                              [](gfx::PictureSize) { return gfx::PictureSize{450, 300}; });
  ASSERT_TRUE(reduced);
  EXPECT_EQ(reduced->width, 1800);
  EXPECT_EQ(reduced->height, 1200);
  ASSERT_EQ(reduced->pixels.Width(), 450);
  ASSERT_EQ(reduced->pixels.Height(), 300);
  EXPECT_LT(MeanDifference(reduced->pixels, gfx::Resample(AsBitmap(card), 450, 300)), 4.0);
}

TEST(JpegDecoder, EveryColourModelDecodesToItsColours) {
  const auto card = TestCard(96, 64);
  const gfx::Bitmap expected = AsBitmap(card);
  struct Case {
    const char* what;
    JpegColour colour;
    bool progressive;
  };
  // Ink pictures with the Adobe marker store ink inverted, without it plainly.
  for (const Case& c : {Case{"RGB", JpegColour::Rgb, false}, Case{"progressive", JpegColour::Rgb, true},
                        Case{"CMYK, Adobe", JpegColour::CmykAdobe, false},
                        Case{"CMYK, plain", JpegColour::CmykPlain, false},
                        Case{"YCCK", JpegColour::Ycck, false}}) {
    SCOPED_TRACE(c.what);
    JpegOptions options;
    options.colour = c.colour;
    options.progressive = c.progressive;
    // Whatever the colour model, the same card must come back, so inverted ink or a missed
    // conversion shows as a large difference.
    const auto picture = Decode(EncodeJpeg(card, options));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->pixels.Width(), 96);
    ASSERT_EQ(picture->pixels.Height(), 64);
    EXPECT_LT(MeanDifference(picture->pixels, expected), 4.0);
  }

  // Gray loses the card's colours, so it cannot be compared with `expected` and is checked against
  // the luminance of each card pixel instead.
  JpegOptions grayOptions;
  grayOptions.colour = JpegColour::Gray;
  const auto gray = Decode(EncodeJpeg(card, grayOptions));
  ASSERT_TRUE(gray);
  double total = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 96; ++x) {
      const std::uint8_t* p = gray->pixels.Row(y) + 3 * x;
      ASSERT_EQ(p[0], p[1]);
      ASSERT_EQ(p[1], p[2]);
      // The three channels were just asserted equal, so measuring one of them is enough.
      total += std::abs(p[0] - test_pictures::Luminance(card.At(x, y)));
    }
  }
  EXPECT_LT(total / (96 * 64), 2.0);
}

TEST(JpegDecoder, DamagedAndHostileDataIsRefusedOrYieldsWhatWasReadable) {
  const auto card = TestCard(128, 128);
  const Bytes whole = EncodeJpeg(card);
  // A cut-off file still shows its top part; libjpeg fills the rest.
  const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * 6 / 10));
  const auto truncated = Decode(cut);
  ASSERT_TRUE(truncated);
  ASSERT_EQ(truncated->pixels.Width(), 128);
  ASSERT_EQ(truncated->pixels.Height(), 128);
  // Only the top 32 of 128 rows are compared. The cut keeps 60 percent of the bytes, which leaves
  // a margin above the part where filler begins.
  EXPECT_LT(TopDifference(truncated->pixels, AsBitmap(card), 32), 4.0);

  const std::vector<std::uint8_t> garbage = {0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3};
  EXPECT_FALSE(Decode(garbage));
  EXPECT_FALSE(Decode({}));
  // A valid picture of another format must be refused as well, not only broken data.
  EXPECT_FALSE(Decode(test_pictures::EncodePng(card)));

  // The same picture with a header that claims 65000 x 65000 is refused before decoding.
  Bytes bytes = whole;
  bool patched = false;
  // Finds the first frame header, baseline (C0) or progressive (C2). After the two marker bytes
  // come two of length and one of precision, so the height is at i + 5 and the width at i + 7,
  // both high byte first. 0xFD 0xE8 is 253 * 256 + 232 = 65000.
  for (std::size_t i = 0; i + 9 < bytes.size() && !patched; ++i) {
    if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
      bytes[i + 5] = bytes[i + 7] = 0xFD;
      bytes[i + 6] = bytes[i + 8] = 0xE8;
      patched = true;
    }
  }
  // Without this, an encoder that wrote another kind of frame header would leave the bytes
  // unchanged, and the check below would no longer test the size.
  ASSERT_TRUE(patched);
  EXPECT_FALSE(Decode(bytes));
}

}  // namespace
