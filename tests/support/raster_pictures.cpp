/*
 * Writes RGB pictures byte by byte as BMP, TGA and PNM files, with options for the variants a
 * reader must cope with. Pictures are assembled row by row in the order the format stores them.
 * Palette formats lose colour, so BmpPaletteColour tells a test what a 1-bit or 4-bit BMP pixel
 * should decode to; it shares PaletteIndex with the encoder, which keeps the two in step.
 */
#include "raster_pictures.h"

#include <algorithm>
#include <string>

#include "tiff_pictures.h"

namespace test_pictures {
namespace {

// Lowest byte first. A negative int arrives sign-extended, so its low bytes are still its two's
// complement, as a top-down BMP height needs.
void Put(Bytes& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

int PaletteIndex(Rgb c, int bits) {
  const int l = Luminance(c);
  if (bits == 1) return l >= 128 ? 1 : 0;
  // Rounds down to 16 grey levels: luminance 200 gives 11, which the palette shows as 11 * 17 =
  // 187.
  return l * 15 / 255;
}

}  // namespace

Rgb BmpPaletteColour(Rgb c, int bits) {
  const int index = PaletteIndex(c, bits);
  const auto v = static_cast<std::uint8_t>(bits == 1 ? index * 255 : index * 17);
  return {v, v, v};
}

Bytes EncodeBmp(const RgbPicture& picture, const BmpOptions& o) {
  const int info = o.bitFields ? 108 : 40;
  const int colours = o.bits <= 8 ? 1 << o.bits : 0;
  // Rows are padded to 4 bytes: 5 pixels at 24 bits are 15 bytes and take 16.
  const std::uint32_t stride = (static_cast<std::uint32_t>(picture.width) * o.bits + 31) / 32 * 4;
  const std::uint32_t data = 14 + info + 4 * colours;
  Bytes out = {'B', 'M'};
  Put(out, data + stride * picture.height, 4);
  Put(out, 0, 4);
  Put(out, data, 4);
  Put(out, info, 4);
  Put(out, picture.width, 4);
  Put(out, o.topDown ? -picture.height : picture.height, 4);
  Put(out, 1, 2);
  Put(out, o.bits, 2);
  Put(out, o.bitFields ? 3 : 0, 4);
  Put(out, stride * picture.height, 4);
  Put(out, 2835, 4);
  Put(out, 2835, 4);
  Put(out, colours, 4);
  Put(out, 0, 4);
  if (o.bitFields) {
    for (std::uint32_t mask : {0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u}) Put(out, mask, 4);
    Put(out, 0x73524742, 4);  // sRGB
    for (int i = 0; i < 12; ++i) Put(out, 0, 4);
  }
  for (int i = 0; i < colours; ++i) {
    Rgb c;
    if (o.bits == 8) {
      // 6 reds by 7 greens by 6 blues fill entries 0 to 251. Entry 100 is red 2, green 2, blue 4:
      // 102, 85, 204.
      c = {static_cast<std::uint8_t>(i / 42 * 51), static_cast<std::uint8_t>(i / 6 % 7 * 255 / 6),
           static_cast<std::uint8_t>(i % 6 * 51)};
    } else {
      const auto v = static_cast<std::uint8_t>(o.bits == 1 ? i * 255 : i * 17);
      c = {v, v, v};
    }
    out.insert(out.end(), {c.b, c.g, c.r, 0});
  }
  for (int row = 0; row < picture.height; ++row) {
    const int y = o.topDown ? row : picture.height - 1 - row;
    Bytes line(stride, 0);
    for (int x = 0; x < picture.width; ++x) {
      const Rgb c = picture.At(x, y);
      if (o.bits == 24 || o.bits == 32) {
        const std::uint8_t pixel[4] = {c.b, c.g, c.r, TestAlpha(x, y)};
        std::copy_n(pixel, o.bits / 8, &line[static_cast<std::size_t>(x) * (o.bits / 8)]);
        continue;
      }
      int index = 0;
      if (o.bits == 8) {
        const Rgb q = TiffPaletteColour(c);
        // Green levels are truncated sixths of 255, so the index is found by rounding: 127 gives
        // 889 / 255 = 3.
        index = q.r / 51 * 42 + (q.g * 6 + 127) / 255 * 6 + q.b / 51;
      } else {
        index = PaletteIndex(c, o.bits);
      }
      const int per_byte = 8 / o.bits;
      // The leftmost pixel takes the highest bits: at 4 bits x 0 shifts by 4 and x 1 by 0.
      line[x / per_byte] |= static_cast<std::uint8_t>(index << (8 - o.bits * (x % per_byte + 1)));
    }
    out.insert(out.end(), line.begin(), line.end());
  }
  return out;
}

Bytes EncodeTga(const RgbPicture& picture, const TgaOptions& o) {
  Bytes out = {0, 0, static_cast<std::uint8_t>(o.runLength ? 10 : 2)};
  Put(out, 0, 5);  // no colour map
  Put(out, 0, 4);  // origin
  Put(out, picture.width, 2);
  Put(out, picture.height, 2);
  out.push_back(static_cast<std::uint8_t>(o.bits));
  out.push_back(static_cast<std::uint8_t>((o.bits == 32 ? 8 : 0) | (o.topDown ? 0x20 : 0)));
  for (int row = 0; row < picture.height; ++row) {
    const int y = o.topDown ? row : picture.height - 1 - row;
    for (int x = 0; x < picture.width; ++x) {
      // Raw packets hold up to 128 pixels behind a byte of count less one, restarting on each row:
      // width 200 gives 127, then 71.
      if (o.runLength && x % 128 == 0) out.push_back(static_cast<std::uint8_t>(std::min(128, picture.width - x) - 1));
      const Rgb c = picture.At(x, y);
      out.insert(out.end(), {c.b, c.g, c.r});
      if (o.bits == 32) out.push_back(TestAlpha(x, y));
    }
  }
  if (o.footer) {
    Put(out, 0, 8);
    const std::string signature = "TRUEVISION-XFILE.";
    out.insert(out.end(), signature.begin(), signature.end());
    out.push_back(0);
  }
  return out;
}

Bytes EncodePnm(const RgbPicture& picture, const std::string& magic, int maxval) {
  const std::string header = magic + "\n# made by the tests\n" + std::to_string(picture.width) + " " +
                             std::to_string(picture.height) + "\n" + std::to_string(maxval) + "\n";
  Bytes out(header.begin(), header.end());
  const bool gray = magic == "P5";
  for (const Rgb& c : picture.pixels) {
    for (int v : gray ? std::vector<int>{Luminance(c)} : std::vector<int>{c.r, c.g, c.b}) {
      // Rounds down: 128 at maxval 1023 becomes 513.
      const int sample = v * maxval / 255;
      if (magic == "P3") {
        const std::string text = std::to_string(sample) + " ";
        out.insert(out.end(), text.begin(), text.end());
      } else if (maxval > 255) {
        // Above 255 a binary sample takes two bytes, high byte first.
        out.insert(out.end(), {static_cast<std::uint8_t>(sample >> 8), static_cast<std::uint8_t>(sample)});
      } else {
        out.push_back(static_cast<std::uint8_t>(sample));
      }
    }
  }
  return out;
}

}  // namespace test_pictures
