/*
 * Encodes an RGB picture as a TIFF through libtiff, in the colour kind, alpha, sample size and
 * strip, tile or plane layout the options ask for. EncodeTiff sets the tags, then fills one strip
 * or tile at a time: Samples turns a pixel into stored values and PutSample packs them into the
 * buffer. The result goes through a temporary file that is read back and removed. PaletteIndex,
 * the colour map and TiffPaletteColour share one numbering of colours and must change together. A
 * failed open or write ends the process.
 */
#include "tiff_pictures.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace test_pictures {
namespace {

// Only a fault of the fixture itself gets here.
void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "test TIFF not written: %s\n", what);
  std::abort();
}

// Six levels of red and blue and seven of green: 252 colours spread over the whole cube.
int Level(int v, int levels) { return (v * (levels - 1) + 127) / 255; }
// Turns a level back into 0..255. With 6 levels, 200 becomes level 4 and comes back as 204.
int Value(int level, int levels) { return level * 255 / (levels - 1); }

// Red steps by 42, green by 6 and blue by 1, so white is 251, the highest index. (200, 100, 50)
// has levels 4, 2 and 1 and gives 181.
int PaletteIndex(Rgb c) { return (Level(c.r, 6) * 7 + Level(c.g, 7)) * 6 + Level(c.b, 6); }

// The samples of one stored pixel in the order the kind stores them (alpha last).
std::vector<unsigned> Samples(const RgbPicture& picture, const TiffOptions& o, int x, int y) {
  const Rgb c = picture.At(x, y);
  const unsigned top = (1u << o.bits) - 1;
  // 16-bit samples carry low bits of their own, which a reader must round away, not cut off.
  const int low = o.bits == 16 ? (x * 37 + y * 11) % 257 - 128 : 0;
  // At 8 bits the value passes unchanged. At 16 bits it becomes v * 257 plus an offset of -128 to
  // 128: 100 at (0, 0) is stored as 25572, which rounds to 100 but would be cut to 99. The clamp
  // keeps black and white in range.
  auto scale = [&](unsigned v) {
    return static_cast<unsigned>(std::clamp(static_cast<int>(v * top / 255) + low, 0, static_cast<int>(top)));
  };
  std::vector<unsigned> s;
  switch (o.kind) {
    case TiffKind::Rgb: case TiffKind::YCbCrJpeg: s = {scale(c.r), scale(c.g), scale(c.b)}; break;
    case TiffKind::Gray: s = {scale(Luminance(c))}; break;
    // From here on the kinds bypass scale: their samples are 8-bit numbers, a palette index or a
    // single bit.
    case TiffKind::GrayInverted: s = {255u - Luminance(c)}; break;
    case TiffKind::Palette: s = {static_cast<unsigned>(PaletteIndex(c))}; break;
    case TiffKind::Bilevel: s = {Luminance(c) >= 128 ? 1u : 0u}; break;
    // Here 0 means no ink and black stays unused, so pure red is 0, 255, 255, 0.
    case TiffKind::Cmyk: s = {255u - c.r, 255u - c.g, 255u - c.b, 0u}; break;
  }
  if (o.alpha != TiffAlpha::None) {
    const unsigned a = scale(TestAlpha(x, y));
    if (o.alpha == TiffAlpha::Associated) {
      // Rounded multiplication by alpha: at 8 bits, 200 with alpha 128 becomes 100. At 16 bits the
      // largest product plus the rounding term still just fits in 32 unsigned bits.
      for (unsigned& v : s) v = (v * a + top / 2) / top;
    }
    // Added after the multiplication, so that alpha is not multiplied by itself.
    s.push_back(a);
  }
  return s;
}

void PutSample(std::vector<std::uint8_t>& out, std::size_t index, unsigned value, int bits) {
  if (bits == 16) {
    // libtiff takes 16-bit samples in the machine's own byte order, so the bytes are copied as
    // they lie.
    const auto v = static_cast<std::uint16_t>(value);
    std::memcpy(out.data() + 2 * index, &v, 2);
  } else if (bits == 8) {
    out[index] = static_cast<std::uint8_t>(value);
  } else {  // 1 bit, most significant first
    // Bits are set but not cleared, so the buffer must start zeroed. Sample 10 is bit 0x20 of byte
    // 1.
    if (value) out[index / 8] |= static_cast<std::uint8_t>(0x80 >> (index % 8));
  }
}

}  // namespace

// Alpha rises by 7 per column and 29 per row and wraps at 256, so swapped or shifted pixels show:
// (10, 10) gives 104.
std::uint8_t TestAlpha(int x, int y) { return static_cast<std::uint8_t>((x * 7 + y * 29) % 256); }

Rgb TiffPaletteColour(Rgb c) {
  // The same rounding as PaletteIndex followed by the colour map, so this is what a reader gets
  // back: (200, 100, 50) becomes (204, 85, 51).
  return {static_cast<std::uint8_t>(Value(Level(c.r, 6), 6)),
          static_cast<std::uint8_t>(Value(Level(c.g, 7), 7)),
          static_cast<std::uint8_t>(Value(Level(c.b, 6), 6))};
}

Bytes EncodeTiff(const RgbPicture& picture, const TiffOptions& o) {
  // libtiff writes through a file; its name must not meet another test program's.
  static const unsigned run = std::random_device{}();
  // Counts up with each call, so pictures made in one run get different names too.
  static int made = 0;
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("orvane_test_" + std::to_string(run) + "_" + std::to_string(made++) +
                             ".tif")).string();
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  Check(tiff != nullptr, "open");
  const int colours = o.kind == TiffKind::Rgb || o.kind == TiffKind::YCbCrJpeg ? 3
                      : o.kind == TiffKind::Cmyk                               ? 4
                                                                              : 1;
  const int samples = colours + (o.alpha != TiffAlpha::None ? 1 : 0);
  const int photometric = o.kind == TiffKind::Rgb          ? PHOTOMETRIC_RGB
                          : o.kind == TiffKind::YCbCrJpeg  ? PHOTOMETRIC_YCBCR
                          : o.kind == TiffKind::Cmyk       ? PHOTOMETRIC_SEPARATED
                          : o.kind == TiffKind::Palette    ? PHOTOMETRIC_PALETTE
                          : o.kind == TiffKind::GrayInverted ? PHOTOMETRIC_MINISWHITE
                                                             : PHOTOMETRIC_MINISBLACK;
  // Bilevel overrides the requested sample size.
  const int bits = o.kind == TiffKind::Bilevel ? 1 : o.bits;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, picture.width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, picture.height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, o.separatePlanes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
  // With 0 the tag is left out, and TIFF readers then assume the top left orientation.
  if (o.orientation) TIFFSetField(tiff, TIFFTAG_ORIENTATION, o.orientation);
  if (o.alpha != TiffAlpha::None) {
    // The tag tells a reader that the extra sample is alpha, and whether the colours are already
    // multiplied by it.
    const std::uint16_t kind = o.alpha == TiffAlpha::Associated ? EXTRASAMPLE_ASSOCALPHA
                                                                 : EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &kind);
  }
  if (o.kind == TiffKind::YCbCrJpeg) {
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
    TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, 92);
    // Makes libtiff accept RGB rows and convert them to YCbCr itself, which is why Samples returns
    // RGB for this kind. The tag belongs to the JPEG codec, so the compression has to be set
    // first.
    TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
  } else {
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, o.compression);
  }
  if (o.kind == TiffKind::Palette) {
    // An 8-bit colour map needs 256 entries; the last four stay black and PaletteIndex does not
    // reach them.
    std::vector<std::uint16_t> red(256), green(256), blue(256);
    for (int i = 0; i < 252; ++i) {
      // Undoes PaletteIndex: 181 gives 181 / 42 = 4, 30 % 7 = 2 and 181 % 6 = 1. The factor 257
      // stretches 255 to 65535, the range of a colour map.
      red[i] = static_cast<std::uint16_t>(Value(i / 42, 6) * 257);
      green[i] = static_cast<std::uint16_t>(Value(i / 6 % 7, 7) * 257);
      blue[i] = static_cast<std::uint16_t>(Value(i % 6, 6) * 257);
    }
    TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
  }
  // TIFF tile sides must be multiples of 16.
  const int tile = 16;
  if (o.tiled) {
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, tile);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, tile);
  } else {
    // JPEG strips must hold whole blocks of the subsampled colours, 16 rows here. strip_rows below
    // must agree with this tag.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, o.kind == TiffKind::YCbCrJpeg ? 16 : o.rowsPerStrip);
  }

  // Each plane (or the one interleaved plane) of a band of rows, then cut into the strips or
  // tiles the layout asks for.
  const int planes = o.separatePlanes ? samples : 1;
  const int per_pixel = o.separatePlanes ? 1 : samples;
  auto plane_rows = [&](int plane, int top, int rows, int left, int width) {
    // Each row is padded to a whole byte: ten 1-bit samples take 2 bytes.
    const std::size_t row_bytes = (static_cast<std::size_t>(width) * per_pixel * bits + 7) / 8;
    std::vector<std::uint8_t> out(row_bytes * rows);
    for (int y = 0; y < rows; ++y) {
      std::vector<std::uint8_t> row(row_bytes);
      for (int x = 0; x < width; ++x) {
        const int px = left + x, py = top + y;
        // Tiles are written at full size even past the picture's edge. At width 20 the second tile
        // has 4 real columns and 12 that stay zero.
        if (px >= picture.width || py >= picture.height) continue;
        const auto s = Samples(picture, o, px, py);
        for (int k = 0; k < per_pixel; ++k) {
          // With separate planes the plane number picks the sample; otherwise all samples of the
          // pixel follow each other.
          PutSample(row, static_cast<std::size_t>(x) * per_pixel + k, s[o.separatePlanes ? plane : k], bits);
        }
      }
      std::copy(row.begin(), row.end(), out.begin() + static_cast<std::ptrdiff_t>(row_bytes * y));
    }
    return out;
  };
  for (int plane = 0; plane < planes; ++plane) {
    if (o.tiled) {
      for (int ty = 0; ty < picture.height; ty += tile) {
        for (int tx = 0; tx < picture.width; tx += tile) {
          auto data = plane_rows(plane, ty, tile, tx, tile);
          // libtiff finds the tile from pixel coordinates, not tile numbers; the 0 is the depth.
          Check(TIFFWriteTile(tiff, data.data(), tx, ty, 0, static_cast<std::uint16_t>(plane)) >= 0, "tile");
        }
      }
    } else {
      const int strip_rows = o.kind == TiffKind::YCbCrJpeg ? 16 : o.rowsPerStrip;
      for (int top = 0; top < picture.height; top += strip_rows) {
        // The last strip may be shorter: 20 rows in strips of 16 leave 4.
        const int rows = std::min(strip_rows, picture.height - top);
        auto data = plane_rows(plane, top, rows, 0, picture.width);
        // With separate planes the strips of the second plane are numbered after those of the
        // first, so libtiff works out the number.
        const tstrip_t strip = TIFFComputeStrip(tiff, static_cast<std::uint32_t>(top), static_cast<std::uint16_t>(plane));
        Check(TIFFWriteEncodedStrip(tiff, strip, data.data(), static_cast<tmsize_t>(data.size())) >= 0, "strip");
      }
    }
  }
  // Closing writes the directory and anything still buffered, so the file is complete for reading
  // only after this.
  TIFFClose(tiff);
  Bytes bytes;
  {
    std::ifstream file(path, std::ios::binary);  // closed before the removal, as Windows needs
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  std::filesystem::remove(path);
  return bytes;
}

}  // namespace test_pictures
