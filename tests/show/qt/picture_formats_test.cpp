// WebP, TIFF, BMP, PPM, PGM and TGA pictures went through Qt's image plug-ins before they had
// decoders of their own: at full size they must show what those plug-ins show. Two kinds differ on purpose: Qt
// premultiplies the alpha of RGBA TIFFs and takes it back, off by one here and there, where we
// blend the stored values; and Qt shows gray TIFFs with alpha opaque, where we let the
// background show through as in every other format.
#include <gtest/gtest.h>

#include "../../support/raster_pictures.h"
#include "../../support/tiff_pictures.h"
#include "../../support/webp_pictures.h"
#include "gfx/tiff_decoder.h"
#include "gfx/webp_decoder.h"
#include "show/load_graphic_file.h"
#include "show/qt/picture_decoder.h"

namespace {

using test_pictures::Bytes;
using test_pictures::TestCard;
using test_pictures::TiffAlpha;
using test_pictures::TiffKind;
using test_pictures::TiffOptions;

constexpr std::uint32_t kBackground = 0x4080C0;

int MaxDifference(const gfx::Bitmap& a, const gfx::Bitmap& b) {
  int most = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < 3 * a.Width(); ++x) most = std::max(most, std::abs(a.Row(y)[x] - b.Row(y)[x]));
  }
  return most;
}

void ExpectAsQtShows(gfx::PictureDecoder decoder, const Bytes& bytes, const char* format, int most) {
  gfx::MemoryBytes ours(bytes.data(), bytes.size()), theirs(bytes.data(), bytes.size());
  const auto decoded = decoder(ours, {kBackground, {}});
  const auto reference = show::DecodeWithQt(theirs, format, {kBackground, {}}, true);
  ASSERT_TRUE(decoded && reference);
  ASSERT_EQ(decoded->pixels.Width(), reference->pixels.Width());
  ASSERT_EQ(decoded->pixels.Height(), reference->pixels.Height());
  EXPECT_LE(MaxDifference(decoded->pixels, reference->pixels), most);
}

TEST(PictureFormats, TiffShowsWhatQtsPlugInShows) {
  struct Case {
    const char* what;
    TiffKind kind;
    int bits = 8;
    TiffAlpha alpha = TiffAlpha::None;
    bool tiled = false;
    int orientation = 1;
    int most = 0;
  };
  const Case cases[] = {
      {"RGB 8", TiffKind::Rgb},
      {"RGB 16", TiffKind::Rgb, 16},
      {"gray 8", TiffKind::Gray},
      {"gray 16", TiffKind::Gray, 16},
      {"gray, white is 0", TiffKind::GrayInverted},
      {"palette", TiffKind::Palette},
      {"bilevel", TiffKind::Bilevel},
      {"CMYK", TiffKind::Cmyk},
      {"YCbCr JPEG", TiffKind::YCbCrJpeg},
      {"RGBA", TiffKind::Rgb, 8, TiffAlpha::Unassociated, false, 1, 1},
      {"RGBA 16", TiffKind::Rgb, 16, TiffAlpha::Unassociated, false, 1, 1},
      {"RGBA premultiplied", TiffKind::Rgb, 8, TiffAlpha::Associated, false, 1, 1},
      {"RGB tiled", TiffKind::Rgb, 8, TiffAlpha::None, true},
      {"RGB turned", TiffKind::Rgb, 8, TiffAlpha::None, false, 6},
      {"CMYK turned", TiffKind::Cmyk, 8, TiffAlpha::None, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TiffOptions o;
    o.kind = c.kind;
    o.bits = c.bits;
    o.alpha = c.alpha;
    o.tiled = c.tiled;
    o.orientation = c.orientation;
    o.compression = 5;
    ExpectAsQtShows(gfx::DecodeTiff, test_pictures::EncodeTiff(TestCard(41, 27), o), "tif", c.most);
  }
}

TEST(PictureFormats, WebpShowsWhatQtsPlugInShows) {
  const auto card = TestCard(41, 27);
  for (bool lossless : {false, true}) {
    for (bool alpha : {false, true}) {
      SCOPED_TRACE(std::string(lossless ? "lossless" : "lossy") + (alpha ? " with alpha" : ""));
      ExpectAsQtShows(gfx::DecodeWebp, test_pictures::EncodeWebp(card, {lossless, 90, alpha}), "webp", 0);
    }
  }
  auto blue = card;
  for (auto& c : blue.pixels) c = {0, 0, 255};
  ExpectAsQtShows(gfx::DecodeWebp, test_pictures::EncodeAnimatedWebp({card, blue}), "webp", 0);
}

// The layouts our decoders read, and those they leave to Qt, show what Qt shows; a TGA without
// the footer of version 2, which Qt refuses, now shows too (run-length TGA neither reads).
TEST(PictureFormats, BmpPnmAndTgaShowWhatQtsReadersShow) {
  const auto card = TestCard(37, 23);
  struct Case {
    const char* what;
    const char* extension;
    Bytes bytes;
  };
  const Case cases[] = {
      {"BMP 24", ".BMP", test_pictures::EncodeBmp(card)},
      {"BMP 24 top down", ".BMP", test_pictures::EncodeBmp(card, {24, true})},
      {"BMP 32", ".BMP", test_pictures::EncodeBmp(card, {32})},
      {"BMP 32 with masks", ".BMP", test_pictures::EncodeBmp(card, {32, false, true})},
      {"BMP 8", ".BMP", test_pictures::EncodeBmp(card, {8})},
      {"BMP 4", ".BMP", test_pictures::EncodeBmp(card, {4})},
      {"BMP 1", ".BMP", test_pictures::EncodeBmp(card, {1})},
      {"TGA 24", ".TGA", test_pictures::EncodeTga(card)},
      {"TGA 32 top down", ".TGA", test_pictures::EncodeTga(card, {32, true})},
      {"PPM", ".PPM", test_pictures::EncodePnm(card, "P6")},
      {"PGM", ".PGM", test_pictures::EncodePnm(card, "P5")},
      {"PPM as text, left to Qt", ".PPM", test_pictures::EncodePnm(card, "P3")},
      {"PPM of 16 bits, left to Qt", ".PPM", test_pictures::EncodePnm(card, "P6", 65535)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gfx::MemoryBytes ours(c.bytes.data(), c.bytes.size()), theirs(c.bytes.data(), c.bytes.size());
    const auto decoded = show::LoadGraphic(ours, c.extension, kBackground);
    const auto reference = show::DecodeWithQt(theirs, std::string(c.extension).substr(1),
                                              {kBackground, {}}, std::string(c.extension) != ".BMP");
    ASSERT_TRUE(decoded && reference);
    ASSERT_EQ(decoded->pixels.Width(), reference->pixels.Width());
    ASSERT_EQ(decoded->pixels.Height(), reference->pixels.Height());
    EXPECT_EQ(MaxDifference(decoded->pixels, reference->pixels), 0);
  }
  const Bytes bare = test_pictures::EncodeTga(card, {24, false, false, false});
  gfx::MemoryBytes ours(bare.data(), bare.size()), theirs(bare.data(), bare.size());
  EXPECT_TRUE(show::LoadGraphic(ours, ".TGA", kBackground));
  EXPECT_FALSE(show::DecodeWithQt(theirs, "tga", {kBackground, {}}, true));
}

}  // namespace
