#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "../support/outside_corpus.h"
#include "gfx/bitmap.h"
#include "gfx/sized_picture.h"

namespace show_test {

inline std::string CorpusImage(const std::string& relative) {
  return testing_support::CorpusPath("images/" + relative);
}

inline std::vector<int> Pixel(const gfx::Bitmap& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.Row(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

// 0x00BBGGRR as the blue, green, red bytes of a pixel.
inline std::vector<int> Bgr(std::uint32_t color) {
  return {int(color >> 16), int((color >> 8) & 0xFF), int(color & 0xFF)};
}

// A picture whose every pixel tells where it is: blue x, green y (both mod 256), red the
// 256-blocks of x and y.
inline gfx::Bitmap Coordinates(int width, int height) {
  gfx::Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = bitmap.Row(y) + 3 * x;
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4));
    }
  }
  return bitmap;
}

inline std::vector<int> CoordinatePixel(int x, int y) {
  return {x & 0xFF, y & 0xFF, (x >> 8) | ((y >> 8) << 4)};
}

inline gfx::SizedPicture Whole(gfx::Bitmap pixels) {
  const int w = pixels.Width(), h = pixels.Height();
  return {std::move(pixels), w, h};
}

inline gfx::Bitmap Flat(int width, int height, std::uint32_t color) {
  gfx::Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = bitmap.Row(y) + 3 * x;
      p[0] = static_cast<std::uint8_t>(color >> 16);
      p[1] = static_cast<std::uint8_t>(color >> 8);
      p[2] = static_cast<std::uint8_t>(color);
    }
  }
  return bitmap;
}

}  // namespace show_test
