#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/outside_corpus.h"
#include "../support/test_pictures.h"
#include "gfx/bitmap.h"
#include "gfx/picture_decoder.h"

namespace picture_test {

inline std::string CorpusImage(const std::string& relative) {
  return testing_support::CorpusPath("images/" + relative);
}

// A made picture as the decoders give theirs: blue, green, red bytes.
inline gfx::Bitmap AsBitmap(const test_pictures::RgbPicture& picture) {
  gfx::Bitmap bitmap(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const test_pictures::Rgb c = picture.At(x, y);
      std::uint8_t* p = bitmap.Row(y) + 3 * x;
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
    }
  }
  return bitmap;
}

// Decodes bytes in memory as a file would be: at full size, or for the size it is shown at.
inline std::optional<gfx::SizedPicture> DecodeBytes(gfx::PictureDecoder decoder,
                                                    const std::uint8_t* data, std::size_t size,
                                                    std::uint32_t background = 0,
                                                    const gfx::NeededSize& shown = {}) {
  gfx::MemoryBytes bytes(data, size);
  return decoder(bytes, {background, shown});
}
inline std::optional<gfx::SizedPicture> DecodeBytes(gfx::PictureDecoder decoder,
                                                    const std::vector<std::uint8_t>& data,
                                                    std::uint32_t background = 0,
                                                    const gfx::NeededSize& shown = {}) {
  return DecodeBytes(decoder, data.data(), data.size(), background, shown);
}

// The size a picture is shown at, whatever its full size.
inline gfx::NeededSize ShownAt(int width, int height) {
  return [=](gfx::PictureSize) { return gfx::PictureSize{width, height}; };
}

// The largest difference of any channel of two pictures of the same size.
inline int MaxDifference(const gfx::Bitmap& a, const gfx::Bitmap& b) {
  int most = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width() * 3; ++x) most = std::max(most, std::abs(a.Row(y)[x] - b.Row(y)[x]));
  }
  return most;
}

inline bool SamePixels(const gfx::Bitmap& a, const gfx::Bitmap& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() && MaxDifference(a, b) == 0;
}

inline std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Mean absolute difference per channel of two pictures of the same size.
inline double MeanDifference(const gfx::Bitmap& a, const gfx::Bitmap& b) {
  double total = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width() * 3; ++x) total += std::abs(a.Row(y)[x] - b.Row(y)[x]);
  }
  return total / (3.0 * a.Width() * a.Height());
}

inline void SetPixel(gfx::Bitmap& bitmap, int x, int y, std::uint8_t b, std::uint8_t g,
                     std::uint8_t r) {
  std::uint8_t* p = bitmap.Row(y) + 3 * x;
  p[0] = b;
  p[1] = g;
  p[2] = r;
}

inline std::vector<int> Pixel(const gfx::Bitmap& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.Row(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

}  // namespace picture_test
