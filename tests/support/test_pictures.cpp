/*
 * Makes pixel pictures in memory and turns them into JPEG bytes through libjpeg or PNG bytes
 * through libpng. TestCard supplies the pixels and StoredFor rearranges them for an EXIF
 * orientation. EncodeJpeg merely records an orientation in a hand-built EXIF block and moves no
 * pixels, so a caller gives the same number to both. A libpng error ends the process, and so does
 * a fatal libjpeg one, which is why the encoders return bytes without a failure value.
 */
#include "test_pictures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <jpeglib.h>
#include <png.h>

namespace test_pictures {
namespace {

// The casts keep the low 8 bits of each half, so a value must fit in 16 bits. 0x0112 becomes 01 12
// for Motorola and 12 01 for Intel.
void Put16(Bytes& out, unsigned value, ExifByteOrder order) {
  if (order == ExifByteOrder::Motorola) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
  } else {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
  }
}

// The order applies twice: here to the two halves, and in Put16 to the bytes within each. 8
// becomes 00 00 00 08 or 08 00 00 00.
void Put32(Bytes& out, unsigned value, ExifByteOrder order) {
  if (order == ExifByteOrder::Motorola) {
    Put16(out, value >> 16, order);
    Put16(out, value & 0xFFFF, order);
  } else {
    Put16(out, value & 0xFFFF, order);
    Put16(out, value >> 16, order);
  }
}

// An EXIF block as cameras write it: a maker entry whose text lies past the directory, then
// the orientation, so that a reader must walk the entries rather than look at a fixed place.
Bytes ExifBlock(int orientation, ExifByteOrder order) {
  // These six bytes stand before the TIFF header. Offsets inside the block count from the byte
  // order mark that follows, not from here.
  Bytes out = {'E', 'x', 'i', 'f', 0, 0};
  if (order == ExifByteOrder::Motorola) {
    out.insert(out.end(), {'M', 'M'});
  } else {
    out.insert(out.end(), {'I', 'I'});
  }
  Put16(out, 42, order);
  Put32(out, 8, order);  // the first directory follows the header
  Put16(out, 2, order);  // entries
  // Header, entry count, two entries of 12 bytes and the next-directory offset: 38, where the
  // maker text starts. Another entry would change both this sum and the count above.
  const unsigned makerOffset = 8 + 2 + 2 * 12 + 4;
  // TIFF wants entries in ascending tag order, so 0x010F comes before 0x0112.
  Put16(out, 0x010F, order);  // maker: ASCII, 8 bytes, stored past the directory
  Put16(out, 2, order);
  Put32(out, 8, order);
  Put32(out, makerOffset, order);
  Put16(out, 0x0112, order);  // orientation: one SHORT, held in the entry itself
  Put16(out, 3, order);
  Put32(out, 1, order);
  // A SHORT fills the first two of the four value bytes in either byte order, so it is written as
  // 16 bits with two zero bytes after it. A Put32 would place it in the wrong half for Motorola.
  Put16(out, static_cast<unsigned>(orientation), order);
  Put16(out, 0, order);
  Put32(out, 0, order);  // no next directory
  // The length of 8 takes in the literal's closing zero, matching the count in the maker entry.
  for (char c : std::string("Testcam", 8)) out.push_back(static_cast<std::uint8_t>(c));
  return out;
}

// Ink for a colour, as Adobe stores it (inverted: 255 is no ink). The black takes what the
// three colours share.
std::array<std::uint8_t, 4> InvertedInk(Rgb c) {
  // The largest component becomes the black sample and the others are scaled up by it: (200, 100,
  // 50) gives 255, 128, 64 and 200. Multiplying back, 128 * 200 / 255 is 100 again.
  const int most = std::max({c.r, c.g, c.b});
  // Black would divide by zero below; it is stored as full ink in all four samples.
  if (most == 0) return {0, 0, 0, 0};
  auto part = [most](int v) { return static_cast<std::uint8_t>((v * 255 + most / 2) / most); };
  return {part(c.r), part(c.g), part(c.b), static_cast<std::uint8_t>(most)};
}

// Only a fault of the fixture itself gets here.
[[noreturn]] void OnPngError(png_structp, png_const_charp message) {
  // libpng requires that its error handler does not return, hence the abort.
  std::fprintf(stderr, "test picture not written: %s\n", message);
  std::abort();
}
void OnPngWarning(png_structp, png_const_charp) {}

// libpng hands over the file in many pieces, so each is appended to the Bytes that EncodePng
// registered as the io pointer.
void AppendPng(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

}  // namespace

RgbPicture TestCard(int width, int height) {
  RgbPicture card{width, height, std::vector<Rgb>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Quadrants 0 to 3 give green 40, 100, 160 and 220. In an odd width the middle column counts
      // as left: with 5 columns the right half starts at x = 3.
      const int quadrant = (x * 2 >= width ? 1 : 0) + (y * 2 >= height ? 2 : 0);
      // The last column and row reach exactly 255. A picture one pixel wide or high gets 0 there,
      // which avoids dividing by zero.
      card.At(x, y) = {static_cast<std::uint8_t>(width > 1 ? x * 255 / (width - 1) : 0),
                       static_cast<std::uint8_t>(40 + quadrant * 60),
                       static_cast<std::uint8_t>(height > 1 ? y * 255 / (height - 1) : 0)};
    }
  }
  return card;
}

RgbPicture StoredFor(const RgbPicture& upright, int orientation) {
  const int w = upright.width, h = upright.height;
  const bool turned = orientation >= 5;
  // Copying the pixels just gives the right count; the loop overwrites them all, as each
  // orientation maps the pixels one to one. Orientations 5 to 8 swap width and height.
  RgbPicture stored{turned ? h : w, turned ? w : h, upright.pixels};
  // Where the upright pixel (x, y) lies in the stored picture.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int sx = x, sy = y;
      switch (orientation) {
        case 2: sx = w - 1 - x; break;
        case 3: sx = w - 1 - x; sy = h - 1 - y; break;
        case 4: sy = h - 1 - y; break;
        case 5: sx = y; sy = x; break;
        // A 3 x 2 picture is stored 2 wide and 3 high; its top left pixel goes to (0, 2), the
        // bottom left, and a clockwise quarter turn brings it back.
        case 6: sx = y; sy = w - 1 - x; break;
        case 7: sx = h - 1 - y; sy = w - 1 - x; break;
        case 8: sx = h - 1 - y; sy = x; break;
        default: break;
      }
      stored.At(sx, sy) = upright.At(x, y);
    }
  }
  return stored;
}

std::uint8_t Luminance(Rgb c) {
  // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and pure red
  // gives 76.
  return static_cast<std::uint8_t>((c.r * 299 + c.g * 587 + c.b * 114 + 500) / 1000);
}

Bytes EncodeJpeg(const RgbPicture& picture, const JpegOptions& options) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the buffer and may replace it as it grows; pointer and size are final after
  // jpeg_finish_compress.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(picture.width);
  info.image_height = static_cast<JDIMENSION>(picture.height);
  const JpegColour colour = options.colour;
  const bool ink = colour == JpegColour::CmykAdobe || colour == JpegColour::CmykPlain ||
                   colour == JpegColour::Ycck;
  info.input_components = colour == JpegColour::Gray ? 1 : ink ? 4 : 3;
  info.in_color_space = colour == JpegColour::Gray ? JCS_GRAYSCALE : ink ? JCS_CMYK : JCS_RGB;
  // The defaults follow from in_color_space, so that is set first. They also overwrite earlier
  // settings, so the adjustments come after.
  jpeg_set_defaults(&info);
  // The rows are still handed over as CMYK; libjpeg converts them to YCCK itself.
  if (colour == JpegColour::Ycck) jpeg_set_colorspace(&info, JCS_YCCK);
  if (colour == JpegColour::CmykPlain) info.write_Adobe_marker = FALSE;
  jpeg_set_quality(&info, options.quality, TRUE);
  if (options.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  // Extra markers must be written after the start of compression and before the first row.
  if (!options.icc.empty()) {
    jpeg_write_icc_profile(&info, options.icc.data(), static_cast<unsigned>(options.icc.size()));
  }
  if (options.orientation != 0) {
    const Bytes exif = ExifBlock(options.orientation, options.byteOrder);
    jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
  }
  std::vector<JSAMPLE> row(static_cast<std::size_t>(picture.width) * info.input_components);
  for (int y = 0; y < picture.height; ++y) {
    JSAMPLE* out = row.data();
    for (int x = 0; x < picture.width; ++x) {
      const Rgb c = picture.At(x, y);
      if (colour == JpegColour::Gray) {
        *out++ = Luminance(c);
      } else if (ink) {
        // InvertedInk already has Adobe's sense, so the plain kind flips it back. Pure red is 255,
        // 0, 0, 255 with the marker and 0, 255, 255, 0 without.
        for (std::uint8_t v : InvertedInk(c)) {
          *out++ = colour == JpegColour::CmykPlain ? static_cast<JSAMPLE>(255 - v) : v;
        }
      } else {
        *out++ = c.r;
        *out++ = c.g;
        *out++ = c.b;
      }
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Destroying the compressor leaves the memory buffer to the caller, so it is copied and then
  // released with free.
  Bytes bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

int PngImage::Channels() const {
  switch (colourType) {
    // A palette pixel is one sample, the index; its colour and alpha live in separate chunks.
    case 0: case 3: return 1;
    case 4: return 2;
    case 2: return 3;
    default: return 4;
  }
}

Bytes EncodePng(const PngImage& image, bool interlaced) {
  Bytes out;
  // No setjmp point is needed, since OnPngError does not return.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendPng, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
               image.bitDepth, image.colourType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (const Rgb& c : image.palette) palette.push_back({c.r, c.g, c.b});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!image.paletteAlpha.empty()) {
    // The list may be shorter than the palette; entries past its end are opaque.
    png_set_tRNS(png, info, image.paletteAlpha.data(), static_cast<int>(image.paletteAlpha.size()),
                 nullptr);
  }
  if (image.transparentColour) {
    const auto& t = *image.transparentColour;
    png_color_16 colour{};
    // libpng reads the gray field for gray pictures and the other three for RGB, so the first
    // value serves both.
    colour.gray = t[0];
    colour.red = t[0];
    colour.green = t[1];
    colour.blue = t[2];
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  if (!image.icc.empty()) {
    png_set_iCCP(png, info, "ICC profile", PNG_COMPRESSION_TYPE_BASE, image.icc.data(),
                 static_cast<png_uint_32>(image.icc.size()));
  }
  // Palette, transparency and profile must be set by now, because this call writes the chunks that
  // precede the image data.
  png_write_info(png, info);
  // The rows below hold one sample per byte; libpng packs them to 1, 2 or 4 bits.
  if (image.bitDepth < 8) png_set_packing(png);

  const int channels = image.Channels();
  const int bytesPerSample = image.bitDepth == 16 ? 2 : 1;
  // The whole picture is kept because interlacing goes over the rows several times. rowPointers
  // points into these rows, so they must outlive png_write_image.
  std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(image.height));
  std::vector<png_bytep> rowPointers;
  for (int y = 0; y < image.height; ++y) {
    auto& row = rows[static_cast<std::size_t>(y)];
    row.resize(static_cast<std::size_t>(image.width) * channels * bytesPerSample);
    for (int i = 0; i < image.width * channels; ++i) {
      const std::uint16_t v = image.samples[static_cast<std::size_t>(y) * image.width * channels + i];
      if (bytesPerSample == 2) {
        // PNG stores the high byte first on any machine: 0x1234 becomes 12 34.
        row[static_cast<std::size_t>(i) * 2] = static_cast<png_byte>(v >> 8);
        row[static_cast<std::size_t>(i) * 2 + 1] = static_cast<png_byte>(v);
      } else {
        row[static_cast<std::size_t>(i)] = static_cast<png_byte>(v);
      }
    }
    rowPointers.push_back(row.data());
  }
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes EncodePng(const RgbPicture& picture) {
  // The defaults of PngImage, RGB at 8 bits, already fit; just size and samples are filled in.
  PngImage image;
  image.width = picture.width;
  image.height = picture.height;
  for (const Rgb& c : picture.pixels) image.samples.insert(image.samples.end(), {c.r, c.g, c.b});
  return EncodePng(image, false);
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  // Binary mode keeps Windows from turning each 0x0A byte into two.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test_pictures
