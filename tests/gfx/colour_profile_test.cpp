#include <lcms2.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "../support/colour_profiles.h"
#include "gfx/jpeg_decoder.h"
#include "gfx/png_decoder.h"
#include "picture_test_support.h"

namespace {

using picture_test::AsBitmap;
using picture_test::DecodeBytes;
using picture_test::MaxDifference;
using picture_test::Pixel;
using test_pictures::Bytes;
using test_pictures::RgbPicture;

Bytes SrgbProfile() {
  cmsHPROFILE profile = cmsCreate_sRGBProfile();
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  Bytes bytes(size);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

struct Tagged {
  const char* name;
  gfx::PictureDecoder decoder;
  Bytes (*encode)(const RgbPicture&, const Bytes& icc);
  int tolerance;  // JPEG's own loss on a flat colour
};

const Tagged kTagged[] = {
    {"PNG", gfx::DecodePng,
     [](const RgbPicture& picture, const Bytes& icc) {
       test_pictures::PngImage image{picture.width, picture.height};
       for (const auto& c : picture.pixels) image.samples.insert(image.samples.end(), {c.r, c.g, c.b});
       image.icc = icc;
       return test_pictures::EncodePng(image, false);
     },
     0},
    {"JPEG", gfx::DecodeJpeg,
     [](const RgbPicture& picture, const Bytes& icc) {
       return test_pictures::EncodeJpeg(picture, {.quality = 100, .icc = icc});
     },
     2},
};

// Display P3's (200, 80, 60) lies inside sRGB: it shows as sRGB's (216, 69, 50) or very near.
TEST(ColourProfiles, DisplayP3PicturesShowInSrgb) {
  const RgbPicture flat{16, 16, std::vector<test_pictures::Rgb>(256, {200, 80, 60})};
  for (const Tagged& format : kTagged) {
    SCOPED_TRACE(format.name);
    const auto decoded = DecodeBytes(format.decoder, format.encode(flat, test_pictures::DisplayP3Profile()));
    ASSERT_TRUE(decoded);
    const auto bgr = Pixel(decoded->pixels, 8, 8);
    EXPECT_NEAR(bgr[2], 216, 2 + format.tolerance);
    EXPECT_NEAR(bgr[1], 69, 2 + format.tolerance);
    EXPECT_NEAR(bgr[0], 50, 2 + format.tolerance);
  }
}

// Most cameras tag their pictures sRGB; such a tag, or a profile that cannot be read, leaves
// every colour as it is stored.
TEST(ColourProfiles, SrgbAndUnreadableProfilesChangeNothing) {
  const RgbPicture card = test_pictures::TestCard(40, 24);
  // Header and tag table intact (PNG writers check them), the tags' contents junk.
  Bytes broken = test_pictures::DisplayP3Profile();
  const std::size_t tags = 132 + 4 + 12 * std::size_t{broken[131]};
  std::fill(broken.begin() + static_cast<std::ptrdiff_t>(tags), broken.end(), 0x55);
  for (const Tagged& format : kTagged) {
    for (const Bytes& icc : {SrgbProfile(), broken}) {
      SCOPED_TRACE(std::string(format.name) + (icc.size() == broken.size() ? " broken" : " sRGB"));
      const auto untagged = DecodeBytes(format.decoder, format.encode(card, {}));
      const auto tagged = DecodeBytes(format.decoder, format.encode(card, icc));
      ASSERT_TRUE(untagged && tagged);
      EXPECT_EQ(MaxDifference(tagged->pixels, untagged->pixels), 0);
    }
  }
}

}  // namespace
