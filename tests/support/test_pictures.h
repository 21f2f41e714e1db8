#pragma once
// Pictures the tests make for themselves, so that every decoder behaviour is tested on data the
// project carries: JPEGs with EXIF orientation, in CMYK, YCCK and grayscale, and PNGs of every
// colour type and bit depth, plain and interlaced.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test_pictures {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

struct RgbPicture {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // row by row, top row first

  Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  Rgb& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Red rises left to right, blue top to bottom and green differs by quadrant: any turn or
// mirror of it differs from it everywhere but along a line, and it survives JPEG well.
RgbPicture TestCard(int width, int height);

// The picture as a camera would store it for the EXIF orientation (1..8): turned and mirrored
// so that a viewer applying the orientation shows `upright` again.
RgbPicture StoredFor(const RgbPicture& upright, int orientation);

enum class JpegColour { Rgb, Gray, CmykAdobe, CmykPlain, Ycck };
enum class ExifByteOrder { Motorola, Intel };

struct JpegOptions {
  JpegColour colour = JpegColour::Rgb;
  int orientation = 0;  // 0: no EXIF block at all
  ExifByteOrder byteOrder = ExifByteOrder::Motorola;
  bool progressive = false;
  int quality = 92;
  std::vector<std::uint8_t> icc;  // an ICC profile to embed, when not empty
};

// Gray pictures store the luminance of the colours; CMYK ones the same colours as ink (with
// the Adobe marker inverted, as Adobe writes them; without it plain).
Bytes EncodeJpeg(const RgbPicture& picture, const JpegOptions& options = {});

// The 8-bit luminance the gray JPEG stores for a colour.
std::uint8_t Luminance(Rgb c);

struct PngImage {
  int width = 0, height = 0;
  int colourType = 2;  // 0 gray, 2 RGB, 3 palette, 4 gray and alpha, 6 RGB and alpha
  int bitDepth = 8;
  std::vector<std::uint16_t> samples;            // channels per pixel, row by row
  std::vector<Rgb> palette;                      // colour type 3
  std::vector<std::uint8_t> paletteAlpha;        // its tRNS, when not empty
  std::optional<std::array<std::uint16_t, 3>> transparentColour;  // tRNS of gray (first) or RGB
  std::vector<std::uint8_t> icc;                 // iCCP, when not empty

  int Channels() const;
};

Bytes EncodePng(const PngImage& image, bool interlaced);
Bytes EncodePng(const RgbPicture& picture);  // 8-bit RGB, not interlaced

void WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace test_pictures
