/*
 * Mixes part of one picture into another in place, byte by byte, after clipping the rectangle to
 * both bitmaps.
 */
#include "transitions/blend_rect.h"

#include <algorithm>

#include "transitions/muldiv.h"

namespace transitions {

void BlendRect(gfx::Bitmap& screen, const gfx::Bitmap& image, int percent, int rows, int cols,
               int top, int left) {
  // The weight is in 256ths: 50 percent gives 128, so 100 moving towards 201 adds 12928 >> 8 = 50
  // and becomes 150.
  const int c = muldiv(256, percent, 100);
  const int x0 = std::max(left, 0);
  const int x1 = std::min({left + cols, screen.Width(), image.Width()});
  const int y0 = std::max(top, 0);
  const int y1 = std::min({top + rows, screen.Height(), image.Height()});
  for (int y = y0; y < y1; ++y) {
    std::uint8_t* s = screen.Row(y) + x0 * 3;
    const std::uint8_t* n = image.Row(y) + x0 * 3;
    for (int i = 0; i < (x1 - x0) * 3; ++i)
      s[i] = static_cast<std::uint8_t>(s[i] + ((c * (n[i] - s[i])) >> 8));
  }
}

}  // namespace transitions
