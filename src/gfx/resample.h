#pragma once
#include <cstdint>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/sized_picture.h"

namespace gfx {

// Smooth stretch of a picture that arrives row by row, top to bottom, to width x height: each
// axis shrinks by area averaging (every source pixel counts by how much of it a target pixel
// covers) and enlarges by bilinear interpolation. Only the few source rows that one target row
// needs are kept, so a decoder can bring a large picture to its shown size as it goes.
class RowResampler {
 public:
  RowResampler(int source_width, int source_height, int width, int height);

  // Takes the next source row (source_width blue, green, red pixels) and makes every target
  // row it completes. Rows past the source height are ignored.
  void Add(const std::uint8_t* row);
  // The target: rows whose source rows never came stay black.
  Bitmap Finish();

  struct Taps {
    int first = 0;  // the first source pixel that contributes
    std::vector<std::int32_t> weights;
  };

 private:
  void MakeTargetRow(int y);

  std::vector<Taps> columns_;
  std::vector<Taps> rows_;
  std::size_t samples_;
  std::size_t ring_size_ = 0;
  std::vector<std::uint16_t> ring_;  // horizontally stretched source rows
  std::vector<std::int32_t> sum_;
  int source_height_;
  int added_ = 0;
  int made_ = 0;
  Bitmap target_;
};

// The same stretch of a whole picture. A target of zero width or height gives an empty bitmap.
Bitmap Resample(const Bitmap& source, int width, int height);

// Brings the pixels of a picture to its size. False, leaving it unchanged, when that size is
// beyond the memory bound.
bool RealisePixels(SizedPicture& picture);

}  // namespace gfx
