#include "gfx/png_decoder.h"

#include <png.h>

#include <memory>
#include <vector>

#include "gfx/alpha_blend.h"
#include "gfx/decoded_rows.h"
#include "gfx/srgb_conversion.h"

namespace gfx {
namespace {

void ReadBytes(png_structp png, png_bytep out, png_size_t wanted) {
  auto* bytes = static_cast<PictureBytes*>(png_get_io_ptr(png));
  if (bytes->Read(out, wanted) != wanted) png_error(png, "cut short");
}

// Damaged files are expected here: no messages, errors jump back to DecodePng.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// The conversion of the picture's embedded profile to sRGB; null without one, and for pictures
// that say they are sRGB already. A gray picture's profile is a gray one, which has nothing
// to convert once its gray is spread to three channels.
std::unique_ptr<SrgbConversion> ProfileConversion(png_structp png, png_infop info) {
  png_charp name = nullptr;
  int compression = 0;
  png_bytep icc = nullptr;
  png_uint_32 size = 0;
  if (png_get_valid(png, info, PNG_INFO_sRGB) ||
      !png_get_iCCP(png, info, &name, &compression, &icc, &size)) {
    return nullptr;
  }
  return SrgbConversion::FromIcc(icc, size);
}

}  // namespace

std::optional<SizedPicture> DecodePng(PictureBytes& bytes, const DecodeRequest& request) {
  png_byte signature[8];
  if (bytes.Read(signature, 8) != 8 || png_sig_cmp(signature, 0, 8) != 0) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  // Everything that must survive a jump back from libpng lives before setjmp.
  std::optional<DecodedRows> rows;
  std::vector<png_byte> buffer;
  std::vector<png_bytep> pointers;
  std::unique_ptr<SrgbConversion> to_srgb;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_set_read_fn(png, &bytes, ReadBytes);
  png_set_sig_bytes(png, 8);
  // Every chunk's CRC guards the image data already; zlib's own checksum over it adds a pass.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!PictureSizeAllowed(width, height)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  // Every kind of PNG becomes 8-bit BGR, or BGRA when it has transparent parts: palettes and
  // low bit depths expanded, tRNS turned into alpha, 16-bit scaled down, gray spread to three
  // channels.
  const bool alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 ||
                     png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  if (alpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);

  to_srgb = ProfileConversion(png, info);

  const PictureSize full{static_cast<int>(width), static_cast<int>(height)};
  rows.emplace(full, full, DecodedSize(full, request.shown), 1);
  const AlphaBlend blend(request.background);
  const std::size_t row_bytes = std::size_t{width} * (alpha ? 4 : 3);
  auto put = [&](png_byte* row) {
    if (alpha) {
      if (to_srgb) to_srgb->BgraRow(row, full.width);
      blend.BgraRow(row, rows->Next(), full.width);
    } else {
      if (to_srgb) to_srgb->BgrRow(row, full.width);
      std::copy_n(row, row_bytes, rows->Next());
    }
    rows->Commit();
  };
  if (passes == 1 && !alpha) {
    for (png_uint_32 y = 0; y < height; ++y) {
      std::uint8_t* row = rows->Next();
      png_read_row(png, row, nullptr);
      if (to_srgb) to_srgb->BgrRow(row, full.width);
      rows->Commit();
    }
  } else if (passes == 1) {
    buffer.resize(row_bytes);
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, buffer.data(), nullptr);
      put(buffer.data());
    }
  } else {
    buffer.resize(row_bytes * height);
    pointers.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) pointers[y] = buffer.data() + y * row_bytes;
    png_read_image(png, pointers.data());
    for (png_uint_32 y = 0; y < height; ++y) put(pointers[y]);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return rows->Finish();
}

}  // namespace gfx
