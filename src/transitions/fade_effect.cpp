#include <cstdint>

#include "transitions/pixel_effects.h"

namespace transitions {

void Fade(gfx::Bitmap& screen, const gfx::Bitmap& image, int progress) {
  // Both terms are truncated separately. Each product fits 16 bits, and v div 100 equals
  // (v * 41944) >> 22 for every v up to 255 * 100, so the loop runs on 16-bit lanes with a
  // high-half multiply instead of a division.
  const auto keep = static_cast<std::uint16_t>(100 - progress);
  const auto take = static_cast<std::uint16_t>(progress);
  auto div100 = [](std::uint16_t v) {
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>((std::uint32_t{v} * 41944u) >> 16) >> 6);
  };
  const int bytes = screen.Width() * 3;
  for (int y = 0; y < screen.Height(); ++y) {
    std::uint8_t* __restrict s = screen.Row(y);
    const std::uint8_t* __restrict n = image.Row(y);
    for (int i = 0; i < bytes; ++i) {
      const auto old_part = div100(static_cast<std::uint16_t>(s[i] * keep));
      const auto new_part = div100(static_cast<std::uint16_t>(n[i] * take));
      s[i] = static_cast<std::uint8_t>(old_part + new_part);
    }
  }
}

}  // namespace transitions
