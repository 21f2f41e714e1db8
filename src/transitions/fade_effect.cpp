#include <array>
#include <cstdint>

#include "transitions/pixel_effects.h"

namespace transitions {

void Fade(gfx::Bitmap& screen, const gfx::Bitmap& image, int progress) {
  // Both terms are truncated separately; tables hold them for this frame.
  std::array<std::uint8_t, 256> keep{}, take{};
  for (int v = 0; v < 256; ++v) {
    keep[v] = static_cast<std::uint8_t>(v * (100 - progress) / 100);
    take[v] = static_cast<std::uint8_t>(progress * v / 100);
  }
  const int bytes = screen.Width() * 3;
  for (int y = 0; y < screen.Height(); ++y) {
    std::uint8_t* s = screen.Row(y);
    const std::uint8_t* n = image.Row(y);
    for (int i = 0; i < bytes; ++i) s[i] = static_cast<std::uint8_t>(keep[s[i]] + take[n[i]]);
  }
}

}  // namespace transitions
