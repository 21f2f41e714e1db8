#include "gfx/png_decoder.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "gfx/colorref.h"
#include "gfx/memory_reader.h"
#include "gfx/sized_picture.h"

namespace gfx {
namespace {

void ReadFromMemory(png_structp png, png_bytep out, png_size_t wanted) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (wanted > reader->Remaining()) png_error(png, "cut short");
  reader->Take(out, wanted);
}

// Damaged files are expected here: no messages, errors jump back to DecodePng.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

}  // namespace

std::optional<Bitmap> DecodePng(const std::uint8_t* data, std::size_t size,
                                std::uint32_t background) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  // Everything that must survive a jump back from libpng lives before setjmp.
  MemoryReader reader{data, size};
  std::vector<png_byte> pixels;
  std::vector<png_bytep> rows;
  Bitmap picture;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!PictureSizeAllowed(width, height)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  // Every kind of PNG becomes 8-bit BGRA: palettes and low bit depths expanded, tRNS turned
  // into alpha, 16-bit scaled down, gray spread to three channels, opaque ones given alpha 255.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  pixels.resize(static_cast<std::size_t>(width) * height * 4);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + std::size_t{y} * width * 4;
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);

  picture.Resize(static_cast<int>(width), static_cast<int>(height));
  const int back[3] = {BlueOf(background), GreenOf(background), RedOf(background)};
  for (png_uint_32 y = 0; y < height; ++y) {
    const png_byte* in = rows[y];
    std::uint8_t* out = picture.Row(static_cast<int>(y));
    for (png_uint_32 x = 0; x < width; ++x, in += 4, out += 3) {
      const int a = in[3];
      for (int c = 0; c < 3; ++c) {
        out[c] = static_cast<std::uint8_t>((in[c] * a + back[c] * (255 - a) + 127) / 255);
      }
    }
  }
  return picture;
}

}  // namespace gfx
