#pragma once
#include <cstdint>

#include "gfx/colorref.h"

namespace gfx {

// Puts pixels with transparent parts onto a background colour (0x00BBGGRR), each channel
// rounded to the nearest.
class AlphaBlend {
 public:
  explicit AlphaBlend(std::uint32_t background)
      : back_{BlueOf(background), GreenOf(background), RedOf(background)} {}

  // Channel 0 blue, 1 green, 2 red; `c` not yet multiplied by its alpha `a`.
  std::uint8_t Straight(int c, int a, int channel) const {
    return static_cast<std::uint8_t>((c * a + back_[channel] * (255 - a) + 127) / 255);
  }
  // `c` multiplied by its alpha already.
  std::uint8_t Premultiplied(int c, int a, int channel) const {
    return static_cast<std::uint8_t>((c * 255 + back_[channel] * (255 - a) + 127) / 255);
  }
  // A row of blue, green, red, alpha pixels into blue, green, red.
  void BgraRow(const std::uint8_t* bgra, std::uint8_t* bgr, int width) const {
    for (int x = 0; x < width; ++x, bgra += 4, bgr += 3) {
      for (int c = 0; c < 3; ++c) bgr[c] = Straight(bgra[c], bgra[3], c);
    }
  }

 private:
  int back_[3];
};

}  // namespace gfx
