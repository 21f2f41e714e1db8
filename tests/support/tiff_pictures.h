#pragma once
// TIFF pictures of every kind the decoders meet, written with libtiff.
#include "test_pictures.h"

namespace test_pictures {

enum class TiffKind {
  Rgb,          // 8 or 16 bits a sample
  Gray,         // black is 0; 8 or 16 bits
  GrayInverted, // white is 0, 8 bits
  Palette,      // 8 bits: the colours of the picture, quantised to 256 (see TiffPaletteColour)
  Bilevel,      // 1 bit: luminance at 128 and above is white
  Cmyk,         // 8 bits of ink, no black
  YCbCrJpeg,    // JPEG compressed in YCbCr, as cameras write TIFF
};

enum class TiffAlpha { None, Associated, Unassociated };

struct TiffOptions {
  TiffKind kind = TiffKind::Rgb;
  int bits = 8;
  TiffAlpha alpha = TiffAlpha::None;  // RGB and gray only; TestAlpha gives its values
  int compression = 1;                // a COMPRESSION_ value: 1 none, 5 LZW, 8 Deflate, 32773 PackBits
  bool tiled = false;                 // 16 x 16 tiles
  bool separatePlanes = false;
  int rowsPerStrip = 8;
  int orientation = 1;                // stored as the orientation tag; 0 leaves the tag out
};

// The alpha a picture with transparent parts carries at (x, y): every value from 0 to 255.
std::uint8_t TestAlpha(int x, int y);

// The palette colour the pixel (r, g, b) is stored as.
Rgb TiffPaletteColour(Rgb c);

// The picture stored as given (turn it with StoredFor for an orientation).
Bytes EncodeTiff(const RgbPicture& picture, const TiffOptions& options);

}  // namespace test_pictures
