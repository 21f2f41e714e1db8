#pragma once
// A picture of one colour as the bytes of a 24-bit BMP file.
#include <cstdint>
#include <string>

namespace screen_pictures {

// A 24-bit BMP of one colour (0xRRGGBB).
inline std::string SolidBmp(int width, int height, std::uint32_t rgb) {
  const int stride = (width * 3 + 3) & ~3;
  const std::uint32_t size = 54 + static_cast<std::uint32_t>(stride * height);
  std::string b(size, '\0');
  auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int at = 54 + y * stride + x * 3;
      b[at] = static_cast<char>(rgb & 0xFF);
      b[at + 1] = static_cast<char>((rgb >> 8) & 0xFF);
      b[at + 2] = static_cast<char>((rgb >> 16) & 0xFF);
    }
  return b;
}

}  // namespace screen_pictures
