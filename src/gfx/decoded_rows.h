#pragma once
#include <cstdint>
#include <optional>

#include "gfx/bitmap.h"
#include "gfx/resampling_thread.h"
#include "gfx/sized_picture.h"

namespace gfx {

// The size a picture of `full` size (upright) is decoded to: the size it is shown at when that
// is smaller along either axis, else its full size. A shown size beyond the memory bound is
// not decoded to: the full size is, and the stretch refuses it later as it would any other.
PictureSize DecodedSize(PictureSize full, const NeededSize& shown);

// Where a decoder puts a picture's rows as they come, top to bottom as stored. A picture shown
// smaller than it is goes through the resampler row by row (on a thread beside the decoder), so
// that it never exists at full size and comes out exactly as a stretch of the whole picture
// would make it; any other picture is kept as it comes. Finish turns the picture upright by its
// orientation.
class DecodedRows {
 public:
  // `rows`: the size of the rows as they come, as stored (a reduced JPEG decode delivers fewer
  // than the full size); `full` and `decoded`: the picture's full size and the size to decode
  // it to (DecodedSize), both upright; `orientation`: EXIF 1..8.
  DecodedRows(PictureSize rows, PictureSize full, PictureSize decoded, int orientation);

  int Width() const { return rows_.width; }
  // Where the next row goes (Width() pixels of blue, green, red); Commit takes it.
  std::uint8_t* Next();
  void Commit();
  // The picture, upright, carrying its full size. Rows that never came stay black.
  SizedPicture Finish();

 private:
  PictureSize rows_;
  PictureSize full_;
  int orientation_;
  int committed_ = 0;
  Bitmap whole_;                               // rows kept as they come
  std::optional<ResamplingThread> resampler_;  // or brought to the decoded size
};

}  // namespace gfx
