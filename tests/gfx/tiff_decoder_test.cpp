/*
 * Encodes a test card as TIFF in many forms and checks what the decoder makes of it. The same
 * TiffOptions steer EncodeTiff and Expected, so a case states a layout once and gets both its file
 * and its pixels. Further tests turn the stored picture through the eight orientations, compare a
 * decode at a reduced size with the full picture resampled, and feed in damaged files, some of
 * them made by SetTag overwriting a tag.
 */
#include "gfx/tiff_decoder.h"

#include <gtest/gtest.h>

#include "../support/tiff_pictures.h"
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
using test_pictures::EncodeTiff;
using test_pictures::Rgb;
using test_pictures::StoredFor;
using test_pictures::TestCard;
using test_pictures::TiffAlpha;
using test_pictures::TiffKind;
using test_pictures::TiffOptions;

// Expected mixes the high byte into blue, the middle one into green and the low one into red.
constexpr std::uint32_t kBackground = 0x4080C0;

// Without a shown size the picture comes back in its own size.
std::optional<gfx::SizedPicture> Decode(const Bytes& bytes, const gfx::NeededSize& shown = {}) {
  return DecodeBytes(gfx::DecodeTiff, bytes, kBackground, shown);
}

// What a viewer shows of the card stored as `o`, over the background.
gfx::Bitmap Expected(const test_pictures::RgbPicture& card, const TiffOptions& o) {
  gfx::Bitmap expected(card.width, card.height);
  const int back[3] = {kBackground >> 16 & 0xFF, kBackground >> 8 & 0xFF, kBackground & 0xFF};
  for (int y = 0; y < card.height; ++y) {
    for (int x = 0; x < card.width; ++x) {
      // The colour is first changed to what the kind can store, then blended with the background.
      // RGB, CMYK and JPEG keep the card's colour.
      Rgb c = card.At(x, y);
      const std::uint8_t l = test_pictures::Luminance(c);
      // Both gray kinds expect the same pixels: a file in which white is 0 has to be turned back
      // by the decoder.
      if (o.kind == TiffKind::Gray || o.kind == TiffKind::GrayInverted) c = {l, l, l};
      if (o.kind == TiffKind::Bilevel) c = l >= 128 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
      if (o.kind == TiffKind::Palette) c = test_pictures::TiffPaletteColour(c);
      // Without alpha, 255 makes the blend below return the channel unchanged.
      const int a = o.alpha == TiffAlpha::None ? 255 : test_pictures::TestAlpha(x, y);
      const int bgr[3] = {c.b, c.g, c.r};
      for (int k = 0; k < 3; ++k) {
        // Adding 127 rounds to the nearest value: 100 at alpha 51 over 192 gives (5100 + 39168 +
        // 127) / 255 = 174.
        expected.Row(y)[3 * x + k] = static_cast<std::uint8_t>((bgr[k] * a + back[k] * (255 - a) + 127) / 255);
      }
    }
  }
  return expected;
}

// Every kind and layout a TIFF comes in shows its pixels. Premultiplied alpha rounds once more;
// JPEG compression changes pixels a little.
TEST(TiffDecoder, EveryKindAndLayoutShowsItsPixels) {
  struct Case {
    const char* what;
    TiffOptions options;
    int most;        // largest difference of a channel allowed
    // 0 leaves the mean unchecked. The JPEG case allows a channel to differ by 255, which always
    // holds, so there the mean alone decides.
    double mean = 0;
  };
  auto with = [](TiffKind kind, int bits = 8) {
    TiffOptions o;
    o.kind = kind;
    o.bits = bits;
    return o;
  };
  auto compressed = [](int compression) {
    TiffOptions o;
    o.compression = compression;
    return o;
  };
  // These helpers take the options by value and return the changed copy, so they can be nested, as
  // in tiled(alpha(...)).
  auto tiled = [](TiffOptions o) { o.tiled = true; return o; };
  auto planes = [](TiffOptions o) { o.separatePlanes = true; return o; };
  auto alpha = [](TiffOptions o, TiffAlpha a) { o.alpha = a; return o; };
  // 1000 rows are more than the card's 29, so the whole picture goes into one strip.
  auto one_strip = [](TiffOptions o) { o.rowsPerStrip = 1000; return o; };
  TiffOptions cmyk_lzw = with(TiffKind::Cmyk);
  cmyk_lzw.compression = 5;
  const Case cases[] = {
      {"RGB 8", with(TiffKind::Rgb), 0},
      {"RGB 16", with(TiffKind::Rgb, 16), 0},
      {"RGB LZW", compressed(5), 0},
      {"RGB Deflate", compressed(8), 0},
      {"RGB PackBits", compressed(32773), 0},
      {"RGB in one strip", one_strip(compressed(5)), 0},
      {"gray 8", with(TiffKind::Gray), 0},
      {"gray 16", with(TiffKind::Gray, 16), 0},
      {"gray, white is 0", with(TiffKind::GrayInverted), 0},
      {"palette", with(TiffKind::Palette), 0},
      {"bilevel", with(TiffKind::Bilevel), 0},
      {"CMYK", with(TiffKind::Cmyk), 0},
      {"YCbCr JPEG", with(TiffKind::YCbCrJpeg), 255, 5.0},
      {"RGB tiled", tiled(with(TiffKind::Rgb)), 0},
      {"gray 16 tiled", tiled(with(TiffKind::Gray, 16)), 0},
      {"RGB in separate planes", planes(with(TiffKind::Rgb)), 0},
      {"RGBA", alpha(with(TiffKind::Rgb), TiffAlpha::Unassociated), 0},
      {"RGBA 16", alpha(with(TiffKind::Rgb, 16), TiffAlpha::Unassociated), 0},
      {"gray and alpha", alpha(with(TiffKind::Gray), TiffAlpha::Unassociated), 0},
      {"RGBA premultiplied", alpha(with(TiffKind::Rgb), TiffAlpha::Associated), 1},
      {"RGBA tiled", tiled(alpha(with(TiffKind::Rgb), TiffAlpha::Unassociated)), 0},
      {"CMYK tiled, LZW", tiled(cmyk_lzw), 0},
  };
  const auto card = TestCard(37, 29);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto picture = Decode(EncodeTiff(card, c.options));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 37);
    ASSERT_EQ(picture->height, 29);
    ASSERT_FALSE(picture->Pending());
    const gfx::Bitmap expected = Expected(card, c.options);
    // Both pictures have the card's size by now, as width and height are checked above.
    EXPECT_LE(MaxDifference(picture->pixels, expected), c.most);
    if (c.mean > 0) {
      EXPECT_LT(MeanDifference(picture->pixels, expected), c.mean);
    }
  }
}

// The layouts that libtiff's RGBA reader takes (CMYK here) are read as stored and turned like
// the others.
std::vector<std::pair<const char*, TiffOptions>> Layouts() {
  // Strips and tiles are each paired with a plain and a CMYK picture, so that both ways of reading
  // are run with both ways of storing.
  TiffOptions strips, tiles, cmyk_strips, cmyk_tiles;
  tiles.tiled = true;
  cmyk_strips.kind = cmyk_tiles.kind = TiffKind::Cmyk;
  cmyk_tiles.tiled = true;
  cmyk_tiles.compression = 5;
  return {{"RGB strips", strips}, {"RGB tiles", tiles}, {"CMYK strips", cmyk_strips},
          {"CMYK tiles", cmyk_tiles}};
}

TEST(TiffDecoder, EveryOrientationShowsUpright) {
  const auto card = TestCard(24, 17);
  // what and layout are copies, so setting the orientation does not touch the list.
  for (auto [what, layout] : Layouts()) {
    for (int orientation = 1; orientation <= 8; ++orientation) {
      SCOPED_TRACE(std::string(what) + " " + std::to_string(orientation));
      layout.orientation = orientation;
      // StoredFor lays the card out so that the orientation tag turns it upright again. The card
      // is not square, so an orientation that swaps the sides and is missed shows in width and
      // height too.
      const auto picture = Decode(EncodeTiff(StoredFor(card, orientation), layout));
      ASSERT_TRUE(picture);
      EXPECT_EQ(picture->width, 24);
      EXPECT_EQ(picture->height, 17);
      EXPECT_TRUE(SamePixels(picture->pixels, AsBitmap(card)));
    }
  }
}

// Brought to the shown size row by row: exactly the full picture resampled, or, when it is
// turned, as near as the resampler's rounding allows.
TEST(TiffDecoder, ReducedDecodeIsTheFullPictureResampled) {
  const auto card = TestCard(160, 90);
  for (auto [what, layout] : Layouts()) {
    // 1 is stored upright; 6 is stored on its side, so its rows become columns of the shown
    // picture.
    for (int orientation : {1, 6}) {
      SCOPED_TRACE(std::string(what) + " " + std::to_string(orientation));
      layout.orientation = orientation;
      const Bytes tiff = EncodeTiff(StoredFor(card, orientation), layout);
      const auto full = Decode(tiff);
      const auto reduced = Decode(tiff, ShownAt(61, 34));
      ASSERT_TRUE(full && reduced);
      // The reduced picture still reports its full 160 x 90; only the pixels are 61 x 34.
      EXPECT_EQ(reduced->width, 160);
      EXPECT_EQ(reduced->height, 90);
      ASSERT_EQ(reduced->pixels.Width(), 61);
      ASSERT_EQ(reduced->pixels.Height(), 34);
      EXPECT_LE(MaxDifference(reduced->pixels, gfx::Resample(full->pixels, 61, 34)),
                orientation == 1 ? 0 : 1);
    }
  }
}

// The value of a tag of the first directory of a little-endian TIFF, written as a SHORT or a LONG.
void SetTag(Bytes& tiff, int tag, std::uint32_t value) {
  // The helper reads and writes low byte first, which fits only files that begin with 'I'.
  ASSERT_EQ(tiff[0], 'I');
  auto get = [&](std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | tiff[at + i];
    return v;
  };
  // Bytes 4 to 7 of the header hold the offset of the first directory. It begins with a two-byte
  // count, followed by entries of 12 bytes: tag, type, number of values, and the value at byte 8.
  const std::size_t directory = get(4, 4);
  for (std::uint32_t i = 0, n = get(directory, 2); i < n; ++i) {
    const std::size_t entry = directory + 2 + 12 * i;
    if (get(entry, 2) != static_cast<std::uint32_t>(tag)) continue;
    // Type 3 is a SHORT and takes two bytes; other types are written as four. Where an entry's
    // values do not fit in four bytes, this field holds the offset to them, and that offset is
    // what gets replaced.
    const int size = get(entry + 2, 2) == 3 ? 2 : 4;
    for (int k = 0; k < size; ++k) tiff[entry + 8 + k] = static_cast<std::uint8_t>(value >> (8 * k));
    return;
  }
  FAIL() << "no tag " << tag;
}

TEST(TiffDecoder, DamagedAndHostileFilesAreRefused) {
  const Bytes good = EncodeTiff(TestCard(32, 32), {});
  // The untouched file has to decode, or the refusals below would prove nothing about the damage.
  ASSERT_TRUE(Decode(good));
  Bytes huge = good;  // 65535 x 65535 claimed: past the memory bound, refused before reading
  // At three bytes a pixel this would take about 12.9 billion bytes.
  SetTag(huge, 256, 65535);
  SetTag(huge, 257, 65535);
  Bytes no_strips = good;  // the strips lie past the end of the file
  // The file's size is the first offset with no byte behind it.
  SetTag(no_strips, 273, static_cast<std::uint32_t>(good.size()));
  struct Case {
    const char* what;
    Bytes bytes;
  };
  for (const Case& c : {Case{"empty", {}}, Case{"noise", Bytes(5000, 'x')},
                        Case{"PNG", test_pictures::EncodePng(TestCard(8, 8))},
                        Case{"cut in half", Bytes(good.begin(), good.begin() + good.size() / 2)},
                        Case{"huge", huge}, Case{"strips past the end", no_strips}}) {
    EXPECT_FALSE(Decode(c.bytes)) << c.what;
  }
}

}  // namespace
