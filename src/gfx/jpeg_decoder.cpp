#include "gfx/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "gfx/orientation.h"

namespace gfx {
namespace {

// Progressive files can carry thousands of tiny scans that make decoding crawl; real pictures
// use about ten. Past this the file is treated as hostile.
constexpr int kMaxScans = 1000;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void OnFatalError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings of damaged files are not ours to print

void OnProgress(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->is_decompressor && decompress->input_scan_number > kMaxScans) {
    OnFatalError(info);
  }
}

int OrientationOf(const jpeg_decompress_struct& info) {
  for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
    if (marker->marker == JPEG_APP0 + 1 && marker->data_length > 6 &&
        std::memcmp(marker->data, "Exif\0\0", 6) == 0) {
      return ExifOrientation(marker->data, marker->data_length);
    }
  }
  return 1;
}

// Picks the smallest of 1/8, 1/4, 1/2 whose output still covers `wanted` (upright axes).
void ChooseScale(jpeg_decompress_struct& info, bool swap, PictureSize wanted) {
  for (unsigned denom : {8u, 4u, 2u}) {
    info.scale_num = 1;
    info.scale_denom = denom;
    jpeg_calc_output_dimensions(&info);
    const int w = static_cast<int>(swap ? info.output_height : info.output_width);
    const int h = static_cast<int>(swap ? info.output_width : info.output_height);
    if (w >= wanted.width && h >= wanted.height) return;
  }
  info.scale_num = 1;
  info.scale_denom = 1;
}

// Adobe writes CMYK inverted; other writers store it plainly.
void CmykRowToBgr(const JSAMPLE* cmyk, std::uint8_t* bgr, int width, bool inverted) {
  for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
    int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) { c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k; }
    bgr[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
    bgr[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
    bgr[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
  }
}

}  // namespace

std::optional<SizedPicture> DecodeJpeg(const std::uint8_t* data, std::size_t size,
                                       const NeededSize& needed) {
  if (size == 0) return std::nullopt;
  // Everything that must survive a jump back from libjpeg lives before setjmp.
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  jpeg_progress_mgr progress{};
  SizedPicture result;
  std::vector<JSAMPLE> cmyk_row;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnFatalError;
  errors.base.emit_message = OnMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  progress.progress_monitor = OnProgress;
  info.progress = &progress;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(&info, TRUE);

  const int orientation = OrientationOf(info);
  const bool swap = OrientationSwapsAxes(orientation);
  const int full_w = static_cast<int>(swap ? info.image_height : info.image_width);
  const int full_h = static_cast<int>(swap ? info.image_width : info.image_height);
  if (!PictureSizeAllowed(full_w, full_h)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  info.dct_method = JDCT_ISLOW;
  if (needed) ChooseScale(info, swap, needed({full_w, full_h}));

  jpeg_start_decompress(&info);
  result.pixels.Resize(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  if (cmyk) cmyk_row.resize(static_cast<std::size_t>(info.output_width) * 4);
  while (info.output_scanline < info.output_height) {
    std::uint8_t* row = result.pixels.Row(static_cast<int>(info.output_scanline));
    JSAMPROW target = cmyk ? cmyk_row.data() : row;
    if (jpeg_read_scanlines(&info, &target, 1) != 1) break;
    if (cmyk) {
      CmykRowToBgr(cmyk_row.data(), row, static_cast<int>(info.output_width),
                   info.saw_Adobe_marker);
    }
  }
  // No jpeg_finish_decompress: trailing garbage after the last scan must not cost the picture.
  jpeg_destroy_decompress(&info);

  if (orientation != 1) result.pixels = ApplyOrientation(result.pixels, orientation);
  result.width = full_w;
  result.height = full_h;
  return result;
}

}  // namespace gfx
