/*
 * Encodes a test card as WebP and checks the decoded pixels, at full and at reduced size. Lossless
 * files have to match exactly, lossy ones within a mean difference, and transparent ones are
 * compared with the card blended by OverBackground. An animation has to give its first frame, and
 * files that are cut short or of another format have to be refused.
 */
#include "gfx/webp_decoder.h"

#include <gtest/gtest.h>

#include "../support/tiff_pictures.h"
#include "../support/webp_pictures.h"
#include "gfx/resample.h"
#include "picture_test_support.h"

namespace {

using picture_test::AsBitmap;
using picture_test::DecodeBytes;
using picture_test::MaxDifference;
using picture_test::MeanDifference;
using picture_test::SamePixels;
using picture_test::ShownAt;
using test_pictures::Bytes;
using test_pictures::EncodeWebp;
using test_pictures::TestCard;
using test_pictures::WebpOptions;

// The high byte is blended into blue, the low one into red, in the order in which a Bitmap row
// stores its pixels.
constexpr std::uint32_t kBackground = 0x4080C0;

std::optional<gfx::SizedPicture> Decode(const Bytes& bytes, const gfx::NeededSize& shown = {}) {
  return DecodeBytes(gfx::DecodeWebp, bytes, kBackground, shown);
}

// The card with its transparent parts over the background.
gfx::Bitmap OverBackground(const test_pictures::RgbPicture& card) {
  // The blend is done in place on a copy of the card, so each channel is read and replaced just
  // once.
  gfx::Bitmap out = AsBitmap(card);
  const int back[3] = {kBackground >> 16 & 0xFF, kBackground >> 8 & 0xFF, kBackground & 0xFF};
  for (int y = 0; y < card.height; ++y) {
    for (int x = 0; x < card.width; ++x) {
      // This has to be the alpha the encoder stored for the same pixel, or the expected blend is
      // wrong.
      const int a = test_pictures::TestAlpha(x, y);
      std::uint8_t* p = out.Row(y) + 3 * x;
      // The sum is rounded to the nearest value. It has to agree with the decoder's rounding,
      // since the lossless case with alpha allows no difference.
      for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>((p[k] * a + back[k] * (255 - a) + 127) / 255);
    }
  }
  return out;
}

TEST(WebpDecoder, LossyLosslessAndTransparentPicturesShowTheirPixels) {
  const auto card = TestCard(67, 45);
  struct Case {
    const char* what;
    WebpOptions options;
    double mean;  // 0: exactly
  };
  // In the options the first flag picks lossless and the last one adds alpha.
  for (const Case& c : {Case{"lossless", {true, 90, false}, 0}, Case{"lossy", {false, 90, false}, 3.0},
                        Case{"lossless with alpha", {true, 90, true}, 0},
                        Case{"lossy with alpha", {false, 90, true}, 3.0}}) {
    SCOPED_TRACE(c.what);
    const auto picture = Decode(EncodeWebp(card, c.options));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 67);
    ASSERT_EQ(picture->height, 45);
    ASSERT_FALSE(picture->Pending());
    const gfx::Bitmap expected = c.options.alpha ? OverBackground(card) : AsBitmap(card);
    if (c.mean == 0) {
      EXPECT_TRUE(SamePixels(picture->pixels, expected));
    } else {
      EXPECT_LT(MeanDifference(picture->pixels, expected), c.mean);
    }
  }
}

// libwebp scales while it decodes, its colour planes before they become RGB: what comes out
// is near what our resampler makes of the full picture, most where colours change sharply.
TEST(WebpDecoder, ReducedDecodeMatchesTheFullPictureResampled) {
  const auto card = TestCard(400, 240);
  for (bool alpha : {false, true}) {
    SCOPED_TRACE(alpha ? "with alpha" : "opaque");
    const Bytes webp = EncodeWebp(card, {false, 90, alpha});
    const auto full = Decode(webp);
    // The sizes shrink both sides alike, then the height alone, then the width alone, so each axis
    // is also tried with the other left as it is.
    for (auto [w, h] : {std::pair{150, 90}, std::pair{400, 60}, std::pair{33, 240}}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      const auto reduced = Decode(webp, ShownAt(w, h));
      ASSERT_TRUE(full && reduced);
      EXPECT_EQ(reduced->width, 400);
      EXPECT_EQ(reduced->height, 240);
      ASSERT_EQ(reduced->pixels.Width(), w);
      ASSERT_EQ(reduced->pixels.Height(), h);
      // The reference comes from the decoded picture and not from the card, so the loss from
      // compression is in both and only the scaling is measured.
      const gfx::Bitmap expected = gfx::Resample(full->pixels, w, h);
      // The low mean keeps the picture as a whole close, while the limit of 16 leaves room for
      // single pixels at sharp edges.
      EXPECT_LT(MeanDifference(reduced->pixels, expected), 1.0);
      EXPECT_LE(MaxDifference(reduced->pixels, expected), 16);
    }
  }
}

TEST(WebpDecoder, AnimationYieldsItsFirstFrame) {
  const auto first = TestCard(30, 20);
  auto second = first;
  // The second frame is one flat colour, so taking the wrong frame or mixing the two cannot go
  // unnoticed.
  for (auto& c : second.pixels) c = {0, 0, 255};
  const Bytes animation = test_pictures::EncodeAnimatedWebp({first, second});
  const auto picture = Decode(animation);
  ASSERT_TRUE(picture);
  EXPECT_TRUE(SamePixels(picture->pixels, AsBitmap(first)));
  const auto reduced = Decode(animation, ShownAt(15, 10));
  ASSERT_TRUE(reduced);
  // Unlike the reduced still pictures above, a reduced first frame has to equal our resampler's
  // result exactly.
  EXPECT_TRUE(SamePixels(reduced->pixels, gfx::Resample(AsBitmap(first), 15, 10)));
}

TEST(WebpDecoder, DamagedFilesAreRefused) {
  const Bytes good = EncodeWebp(TestCard(64, 64));
  ASSERT_TRUE(Decode(good));
  // The cuts go from nothing at all, through the 12 bytes of the RIFF header, to a file that lacks
  // only its last 10 bytes. Even then no partly decoded picture may come back.
  for (std::size_t size : {std::size_t{0}, std::size_t{12}, std::size_t{40}, good.size() / 2,
                           good.size() - 10}) {
    EXPECT_FALSE(Decode(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)))) << size;
  }
  EXPECT_FALSE(Decode(Bytes(5000, 'x')));
  EXPECT_FALSE(Decode(test_pictures::EncodePng(TestCard(8, 8))));
}

}  // namespace
