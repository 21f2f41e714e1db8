// BMP, TGA, PPM and PGM: the layouts our decoders read, row by row.
#include <gtest/gtest.h>

#include "../support/raster_pictures.h"
#include "../support/tiff_pictures.h"
#include "gfx/bmp_decoder.h"
#include "gfx/pnm_decoder.h"
#include "gfx/resample.h"
#include "gfx/tga_decoder.h"
#include "picture_test_support.h"

namespace {

using picture_test::DecodeBytes;
using picture_test::SamePixels;
using test_pictures::BmpOptions;
using test_pictures::Bytes;
using test_pictures::Rgb;
using test_pictures::TestCard;
using test_pictures::TgaOptions;

// Blended takes 0x40 as blue, 0x80 as green and 0xC0 as red, high byte first. The three differ, so
// channels swapped while blending would show as wrong pixels.
constexpr std::uint32_t kBackground = 0x4080C0;

// Builds the picture a decoder has to give. colour_of turns a card pixel into blue, green, red,
// the byte order of a Bitmap row; it also gets x and y because alpha depends on the position.
gfx::Bitmap Shows(const test_pictures::RgbPicture& card, auto colour_of) {
  gfx::Bitmap out(card.width, card.height);
  for (int y = 0; y < card.height; ++y) {
    for (int x = 0; x < card.width; ++x) {
      const std::array<int, 3> bgr = colour_of(card.At(x, y), x, y);
      for (int k = 0; k < 3; ++k) out.Row(y)[3 * x + k] = static_cast<std::uint8_t>(bgr[k]);
    }
  }
  return out;
}

std::array<int, 3> Plain(Rgb c, int, int) { return {c.b, c.g, c.r}; }
std::array<int, 3> Gray(Rgb c, int, int) {
  const int l = test_pictures::Luminance(c);
  return {l, l, l};
}
// Alpha weighs the pixel against the background, and adding 127 before dividing by 255 rounds to
// the nearest value. Blue 200 at alpha 128 over 64 gives (25600 + 8128 + 127) / 255 = 132. Alpha
// 255 gives the pixel back exactly, alpha 0 the background.
std::array<int, 3> Blended(Rgb c, int x, int y) {
  const int a = test_pictures::TestAlpha(x, y);
  const int back[3] = {kBackground >> 16 & 0xFF, kBackground >> 8 & 0xFF, kBackground & 0xFF};
  const int bgr[3] = {c.b, c.g, c.r};
  std::array<int, 3> out;
  for (int k = 0; k < 3; ++k) out[k] = (bgr[k] * a + back[k] * (255 - a) + 127) / 255;
  return out;
}

TEST(RasterDecoders, EveryLayoutReadShowsItsPixelsAndReducesAsTheWholePicture) {
  // At 1 bit the 37 pixels also fill four bytes and leave 5 pixels in a fifth, so a row ends
  // inside a byte.
  const auto card = TestCard(37, 23);  // odd widths leave padding at the end of BMP rows
  auto palette = [](int bits) {
    // bits is captured by value, as the returned lambda is used after the outer call has ended.
    return [bits](Rgb c, int x, int y) {
      return Plain(bits == 8 ? test_pictures::TiffPaletteColour(c) : test_pictures::BmpPaletteColour(c, bits), x, y);
    };
  };
  struct Case {
    const char* what;
    gfx::PictureDecoder decoder;
    Bytes bytes;
    gfx::Bitmap expected;
  };
  const Case cases[] = {
      {"BMP 24", gfx::DecodeBmp, EncodeBmp(card), Shows(card, Plain)},
      {"BMP 24 top down", gfx::DecodeBmp, EncodeBmp(card, {24, true}), Shows(card, Plain)},
      {"BMP 32, its alpha not blended", gfx::DecodeBmp, EncodeBmp(card, {32}), Shows(card, Plain)},
      {"BMP 32 with masks", gfx::DecodeBmp, EncodeBmp(card, {32, false, true}), Shows(card, Plain)},
      {"BMP 8", gfx::DecodeBmp, EncodeBmp(card, {8}), Shows(card, palette(8))},
      {"BMP 4", gfx::DecodeBmp, EncodeBmp(card, {4}), Shows(card, palette(4))},
      {"BMP 1", gfx::DecodeBmp, EncodeBmp(card, {1}), Shows(card, palette(1))},
      {"TGA 24", gfx::DecodeTga, EncodeTga(card), Shows(card, Plain)},
      {"TGA 24 top down, no footer", gfx::DecodeTga, EncodeTga(card, {24, true, false, false}), Shows(card, Plain)},
      {"TGA 32", gfx::DecodeTga, EncodeTga(card, {32}), Shows(card, Blended)},
      {"PPM", gfx::DecodePnm, EncodePnm(card, "P6"), Shows(card, Plain)},
      {"PGM", gfx::DecodePnm, EncodePnm(card, "P5"), Shows(card, Gray)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto full = DecodeBytes(c.decoder, c.bytes, kBackground);
    // The optional is dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(full);
    EXPECT_TRUE(SamePixels(full->pixels, c.expected));
    // 20 x 30 shrinks the 37 columns and enlarges the 23 rows in one decode. The pixels come in
    // the shown size, while width and height still report the picture's own.
    const auto reduced = DecodeBytes(c.decoder, c.bytes, kBackground, picture_test::ShownAt(20, 30));
    ASSERT_TRUE(reduced);
    EXPECT_EQ(reduced->width, 37);
    EXPECT_EQ(reduced->height, 23);
    EXPECT_TRUE(SamePixels(reduced->pixels, gfx::Resample(c.expected, 20, 30)));
  }
}

// Other layouts, and files cut short, are refused: the show hands them to Qt's readers.
TEST(RasterDecoders, OtherLayoutsAndDamagedFilesAreRefused) {
  const auto card = TestCard(16, 9);
  Bytes bmp16 = EncodeBmp(card);
  // In a BMP, byte 28 is the low byte of the bits per pixel and byte 30 that of the compression.
  // Only the header field changes, so the refusal has to come from reading it.
  bmp16[28] = 16;
  Bytes bmp_rle = EncodeBmp(card, {8});
  bmp_rle[30] = 1;
  const Bytes bmp = EncodeBmp(card);
  const Bytes tga = EncodeTga(card);
  const Bytes ppm = EncodePnm(card, "P6");
  struct Case {
    const char* what;
    gfx::PictureDecoder decoder;
    Bytes bytes;
  };
  // The 16-pixel rows take 48 bytes and need no padding, so the 5 bytes cut from the BMP are
  // pixels. The TGA needs 16 x 9 x 3 = 432 bytes of pixels, which 100 bytes cannot hold. The last
  // PPM is a bare header claiming about 30 billion bytes, more than 32 bits can count.
  const Case cases[] = {
      {"BMP 16", gfx::DecodeBmp, bmp16},
      {"BMP RLE", gfx::DecodeBmp, bmp_rle},
      {"BMP cut short", gfx::DecodeBmp, Bytes(bmp.begin(), bmp.end() - 5)},
      {"PNG as BMP", gfx::DecodeBmp, test_pictures::EncodePng(card)},
      {"TGA run-length", gfx::DecodeTga, EncodeTga(card, {24, false, true})},
      {"TGA cut short", gfx::DecodeTga, Bytes(tga.begin(), tga.begin() + 100)},
      {"empty TGA", gfx::DecodeTga, {}},
      {"PPM as text", gfx::DecodePnm, EncodePnm(card, "P3")},
      {"PPM of 16 bits", gfx::DecodePnm, EncodePnm(card, "P6", 65535)},
      {"PPM cut short", gfx::DecodePnm, Bytes(ppm.begin(), ppm.end() - 1)},
      {"PPM claiming 99999 x 99999", gfx::DecodePnm, Bytes{'P', '6', ' ', '9', '9', '9', '9', '9', ' ', '9',
                                                          '9', '9', '9', '9', ' ', '2', '5', '5', '\n'}},
  };
  for (const Case& c : cases) EXPECT_FALSE(DecodeBytes(c.decoder, c.bytes)) << c.what;
}

}  // namespace
