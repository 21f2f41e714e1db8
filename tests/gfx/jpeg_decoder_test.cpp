#include "gfx/jpeg_decoder.h"

#include <gtest/gtest.h>

#include "gfx/resample.h"
#include "picture_test_support.h"

namespace {

using picture_test::CorpusImage;
using picture_test::MeanDifference;
using picture_test::ReadFile;

std::optional<gfx::SizedPicture> DecodeFile(const std::string& path,
                                            const gfx::NeededSize& needed = {}) {
  const auto bytes = ReadFile(path);
  return gfx::DecodeJpeg(bytes.data(), bytes.size(), needed);
}

TEST(JpegDecoder, EveryExifOrientationShowsUpright) {
  struct Set {
    std::string prefix;
    std::string upright;
  };
  for (const Set& set : {Set{"jpeg/exif-orientation/Landscape_", "jpeg/exif-orientation/Landscape_1.jpg"},
                         Set{"jpeg/pillow/hopper_orientation_", "jpeg/pillow/hopper.jpg"}}) {
    const auto upright = DecodeFile(CorpusImage(set.upright));
    ASSERT_TRUE(upright);
    for (int orientation = 2; orientation <= 8; ++orientation) {
      const std::string name = set.prefix + std::to_string(orientation) + ".jpg";
      SCOPED_TRACE(name);
      const auto turned = DecodeFile(CorpusImage(name));
      ASSERT_TRUE(turned);
      ASSERT_EQ(turned->width, upright->width);
      ASSERT_EQ(turned->height, upright->height);
      ASSERT_FALSE(turned->Pending());
      // Recompressed copies differ a little; a wrong turn differs by far more than this.
      EXPECT_LT(MeanDifference(turned->pixels, upright->pixels), 6.0);
    }
  }
}

TEST(JpegDecoder, ReducedDecodeKeepsTheFullSizeAndCoversWhatIsNeeded) {
  const auto full = DecodeFile(CorpusImage("jpeg/exif-orientation/Landscape_1.jpg"));
  ASSERT_TRUE(full);
  const int w = full->width, h = full->height;  // 1800 x 1200
  struct Case {
    gfx::PictureSize needed;
    int divisor;
  };
  for (const Case& c : {Case{{100, 100}, 8}, Case{{225, 150}, 8}, Case{{226, 150}, 4},
                        Case{{600, 400}, 2}, Case{{901, 10}, 1}, Case{{w, h}, 1},
                        Case{{4000, 3000}, 1}}) {
    SCOPED_TRACE(c.needed.width);
    gfx::PictureSize asked_for;
    const auto reduced = DecodeFile(CorpusImage("jpeg/exif-orientation/Landscape_1.jpg"),
                                    [&](gfx::PictureSize s) {
                                      asked_for = s;
                                      return c.needed;
                                    });
    ASSERT_TRUE(reduced);
    EXPECT_EQ(asked_for, (gfx::PictureSize{w, h}));
    EXPECT_EQ(reduced->width, w);
    EXPECT_EQ(reduced->height, h);
    EXPECT_EQ(reduced->pixels.Width(), (w + c.divisor - 1) / c.divisor);
    EXPECT_EQ(reduced->pixels.Height(), (h + c.divisor - 1) / c.divisor);
  }
  // The reduced pixels show the same picture as the full decode brought to the same size.
  const auto half = DecodeFile(CorpusImage("jpeg/exif-orientation/Landscape_1.jpg"),
                               [](gfx::PictureSize) { return gfx::PictureSize{900, 600}; });
  ASSERT_TRUE(half);
  EXPECT_LT(MeanDifference(half->pixels, gfx::Resample(full->pixels, 900, 600)), 2.0);
}

TEST(JpegDecoder, QuarterTurnedPictureIsReducedByItsUprightSize) {
  // Landscape_6 is stored 1200 x 1800 and shows 1800 x 1200 after its turn.
  const auto reduced = DecodeFile(CorpusImage("jpeg/exif-orientation/Landscape_6.jpg"),
                                  [](gfx::PictureSize) { return gfx::PictureSize{450, 300}; });
  ASSERT_TRUE(reduced);
  EXPECT_EQ(reduced->width, 1800);
  EXPECT_EQ(reduced->height, 1200);
  EXPECT_EQ(reduced->pixels.Width(), 450);
  EXPECT_EQ(reduced->pixels.Height(), 300);
}

TEST(JpegDecoder, CmykAndGrayscaleDecodeToTheirColours) {
  const auto rgb = DecodeFile(CorpusImage("jpeg/pillow/pil_sample_rgb.jpg"));
  const auto cmyk = DecodeFile(CorpusImage("jpeg/pillow/pil_sample_cmyk.jpg"));
  ASSERT_TRUE(rgb && cmyk);
  ASSERT_EQ(cmyk->pixels.Width(), rgb->pixels.Width());
  EXPECT_LT(MeanDifference(cmyk->pixels, rgb->pixels), 12.0);

  const auto gray = DecodeFile(CorpusImage("jpeg/pillow/hopper_gray.jpg"));
  ASSERT_TRUE(gray);
  const std::uint8_t* p = gray->pixels.Row(gray->pixels.Height() / 2) + 3 * 10;
  EXPECT_EQ(p[0], p[1]);
  EXPECT_EQ(p[1], p[2]);
}

TEST(JpegDecoder, DamagedAndHostileDataIsRefusedOrYieldsWhatWasReadable) {
  // A cut-off file still shows its top part; libjpeg fills the rest.
  const auto truncated = DecodeFile(CorpusImage("jpeg/pillow/truncated_jpeg.jpg"));
  ASSERT_TRUE(truncated);
  EXPECT_GT(truncated->pixels.Width(), 0);

  const std::vector<std::uint8_t> garbage = {0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3};
  EXPECT_FALSE(gfx::DecodeJpeg(garbage.data(), garbage.size(), {}));
  EXPECT_FALSE(gfx::DecodeJpeg(garbage.data(), 0, {}));
  const auto png = ReadFile(CorpusImage("pngsuite/basn2c08.png"));
  EXPECT_FALSE(gfx::DecodeJpeg(png.data(), png.size(), {}));

  // The same picture with a header that claims 65000 x 65000 is refused before decoding.
  auto bytes = ReadFile(CorpusImage("jpeg/pillow/hopper.jpg"));
  bool patched = false;
  for (std::size_t i = 0; i + 9 < bytes.size() && !patched; ++i) {
    if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
      bytes[i + 5] = bytes[i + 7] = 0xFD;
      bytes[i + 6] = bytes[i + 8] = 0xE8;
      patched = true;
    }
  }
  ASSERT_TRUE(patched);
  EXPECT_FALSE(gfx::DecodeJpeg(bytes.data(), bytes.size(), {}));
}

}  // namespace
