#pragma once
#include <cstdint>
#include <cstring>

#include "gfx/bitmap.h"

namespace transitions::testing {

// A picture whose every pixel differs from its neighbours and from the other picture's, with
// a sentinel in the row padding so that a stray write shows.
inline gfx::Bitmap Numbered(int w, int h, std::uint8_t tag) {
  gfx::Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = b.Row(y);
    for (int x = 0; x < w; ++x) {
      row[x * 3] = static_cast<std::uint8_t>(x * 7 + y + tag * 50);
      row[x * 3 + 1] = static_cast<std::uint8_t>(y * 5 + x / 3 + tag * 90);
      row[x * 3 + 2] = static_cast<std::uint8_t>(tag * 100 + x * 2 + y * 3);
    }
    for (int i = w * 3; i < b.Stride(); ++i) row[i] = 0xEE;
  }
  return b;
}

inline bool PaddingIntact(const gfx::Bitmap& b) {
  for (int y = 0; y < b.Height(); ++y)
    for (int i = b.Width() * 3; i < b.Stride(); ++i)
      if (b.Row(y)[i] != 0xEE) return false;
  return true;
}

inline bool SamePixel(const gfx::Bitmap& a, int ax, int ay, const gfx::Bitmap& b, int bx, int by) {
  return std::memcmp(a.Row(ay) + ax * 3, b.Row(by) + bx * 3, 3) == 0;
}

}  // namespace transitions::testing
