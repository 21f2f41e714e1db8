#include <cstdint>

#include "transitions/pixel_effects.h"

namespace transitions {

void Fade(gfx::Bitmap& screen, const gfx::Bitmap& image, int progress) {
  // Both terms are truncated separately. v div 100 equals (v * 5243) >> 19 for every v up to
  // 255 * 100, which keeps the loop free of divisions and table look-ups.
  const std::uint32_t keep = static_cast<std::uint32_t>(100 - progress);
  const std::uint32_t take = static_cast<std::uint32_t>(progress);
  const int bytes = screen.Width() * 3;
  for (int y = 0; y < screen.Height(); ++y) {
    std::uint8_t* __restrict s = screen.Row(y);
    const std::uint8_t* __restrict n = image.Row(y);
    for (int i = 0; i < bytes; ++i)
      s[i] = static_cast<std::uint8_t>(((s[i] * keep * 5243u) >> 19) + ((n[i] * take * 5243u) >> 19));
  }
}

}  // namespace transitions
