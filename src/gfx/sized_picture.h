#pragma once
#include <cstdint>
#include <functional>

#include "gfx/bitmap.h"

namespace gfx {

// Decoders and stretches refuse pictures beyond this many pixels before allocating them:
// 128 megapixels is 384 MiB as a 24-bit bitmap, far above any real photo a show displays.
inline constexpr std::int64_t kMaxPicturePixels = 128LL * 1024 * 1024;

inline bool PictureSizeAllowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width * height <= kMaxPicturePixels;
}

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// A picture at the size the rules give it. Its pixels may still be of another size (a picture
// decoded straight to the size it is shown at, or stretches not done yet): they are resampled
// once, when pixels are needed, so that several stretches in a row cost one pass and never
// lose detail in between.
struct SizedPicture {
  Bitmap pixels;
  int width = 0;
  int height = 0;

  bool Pending() const { return pixels.Width() != width || pixels.Height() != height; }
};

// Given a picture's full size (upright), the size it will be shown at: its pixels are needed at
// that size and no larger.
using NeededSize = std::function<PictureSize(PictureSize full)>;

}  // namespace gfx
