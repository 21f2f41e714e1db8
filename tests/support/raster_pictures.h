#pragma once
// BMP, TGA and PNM pictures in the layouts programs write, made byte by byte.
#include "test_pictures.h"

namespace test_pictures {

struct BmpOptions {
  int bits = 24;           // 1 (black and white by luminance), 4 (16 grays), 8 (the colour cube
                           // of TiffPaletteColour), 24 or 32 (alpha: TestAlpha)
  bool topDown = false;
  bool bitFields = false;  // 32 bits: masks in a version 4 header
};
Bytes EncodeBmp(const RgbPicture& picture, const BmpOptions& options = {});

// The colour a pixel is stored as in a BMP of 1 or 4 bits.
Rgb BmpPaletteColour(Rgb c, int bits);

struct TgaOptions {
  int bits = 24;            // 24, or 32 with alpha (TestAlpha)
  bool topDown = false;
  bool runLength = false;   // type 10, in raw packets
  bool footer = true;       // the TGA 2.0 footer
};
Bytes EncodeTga(const RgbPicture& picture, const TgaOptions& options = {});

// "P6" or "P5" (gray), or "P3" (text samples); maxval 255 or 65535.
Bytes EncodePnm(const RgbPicture& picture, const std::string& magic, int maxval = 255);

}  // namespace test_pictures
