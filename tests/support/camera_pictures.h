#pragma once
// HEIC, AVIF and JPEG XL pictures written with the formats' own encoders (libheif with x265,
// libavif with aom, libjxl).
#include "test_pictures.h"

namespace test_pictures {

// A picture at 8 to 16 bits a sample.
struct DeepPicture {
  int width = 0, height = 0;
  int depth = 8;
  std::vector<std::uint16_t> rgb;    // three samples a pixel, row by row
  std::vector<std::uint16_t> alpha;  // one a pixel, or none at all
};

// An 8-bit picture as a deep one, with `alpha` (one value a pixel) when not empty.
DeepPicture Deep(const RgbPicture& picture, const std::vector<std::uint8_t>& alpha = {});

struct CameraOptions {
  bool lossless = false;  // else lossy at a high quality
  int orientation = 1;    // the EXIF orientation the file says it is stored for
  Bytes icc;              // an embedded profile, when not empty
  int exif_orientation = 0;  // HEIC only: an EXIF block with this orientation, when not 0
};

Bytes EncodeHeic(const DeepPicture& picture, const CameraOptions& options = {});
// A HEIC whose primary image is a grid of the tiles (all of one size, row by row, `columns`
// to a row), as phone cameras write their photos: each tile an HEVC image of its own.
Bytes EncodeHeicGrid(const std::vector<RgbPicture>& tiles, int columns);
Bytes EncodeAvif(const DeepPicture& picture, const CameraOptions& options = {});
Bytes EncodeJxl(const DeepPicture& picture, const CameraOptions& options = {});

}  // namespace test_pictures
