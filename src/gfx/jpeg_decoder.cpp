#include "gfx/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "gfx/decoded_rows.h"
#include "gfx/orientation.h"
#include "gfx/srgb_conversion.h"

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

// The file's bytes handed to libjpeg a buffer at a time.
struct ByteSource {
  jpeg_source_mgr base;
  PictureBytes* bytes;
  std::vector<JOCTET> buffer;
};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info) {
  auto* source = reinterpret_cast<ByteSource*>(info->src);
  std::size_t count = source->bytes->Read(source->buffer.data(), source->buffer.size());
  if (count == 0) {
    // As libjpeg's own sources do at the end of the data: an end marker, so that a cut-off
    // file still shows what was read.
    WARNMS(info, JWRN_JPEG_EOF);
    source->buffer[0] = 0xFF;
    source->buffer[1] = JPEG_EOI;
    count = 2;
  }
  source->base.next_input_byte = source->buffer.data();
  source->base.bytes_in_buffer = count;
  return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* source = info->src;
  while (static_cast<std::size_t>(count) > source->bytes_in_buffer) {
    count -= static_cast<long>(source->bytes_in_buffer);
    FillInputBuffer(info);
  }
  source->next_input_byte += count;
  source->bytes_in_buffer -= static_cast<std::size_t>(count);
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

// The conversion of the picture's embedded profile to sRGB; null without one.
std::unique_ptr<SrgbConversion> ProfileConversion(j_decompress_ptr info) {
  JOCTET* icc = nullptr;
  unsigned int size = 0;
  if (!jpeg_read_icc_profile(info, &icc, &size)) return nullptr;
  auto conversion = SrgbConversion::FromIcc(icc, size);
  std::free(icc);
  return conversion;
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
  jpeg_calc_output_dimensions(&info);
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

std::optional<SizedPicture> DecodeJpeg(PictureBytes& bytes, const DecodeRequest& request) {
  if (bytes.Size() == 0) return std::nullopt;
  // Everything that must survive a jump back from libjpeg lives before setjmp.
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  jpeg_progress_mgr progress{};
  ByteSource source{};
  std::optional<DecodedRows> rows;
  std::vector<JSAMPLE> cmyk_row;
  std::unique_ptr<SrgbConversion> to_srgb;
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
  source.bytes = &bytes;
  source.buffer.resize(64 * 1024);
  source.base.init_source = InitSource;
  source.base.fill_input_buffer = FillInputBuffer;
  source.base.skip_input_data = SkipInputData;
  source.base.resync_to_restart = jpeg_resync_to_restart;
  source.base.term_source = TermSource;
  info.src = &source.base;
  jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
  jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);  // the ICC profile's pieces
  jpeg_read_header(&info, TRUE);

  const int orientation = OrientationOf(info);
  const bool swap = OrientationSwapsAxes(orientation);
  const PictureSize full{static_cast<int>(swap ? info.image_height : info.image_width),
                         static_cast<int>(swap ? info.image_width : info.image_height)};
  if (!PictureSizeAllowed(full.width, full.height)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  if (!cmyk) to_srgb = ProfileConversion(&info);
  info.dct_method = JDCT_ISLOW;
  const PictureSize decoded = DecodedSize(full, request.shown);
  if (decoded != full) ChooseScale(info, swap, decoded);

  jpeg_start_decompress(&info);
  const PictureSize stored{static_cast<int>(info.output_width),
                           static_cast<int>(info.output_height)};
  rows.emplace(stored, full, decoded, orientation);
  if (cmyk) cmyk_row.resize(static_cast<std::size_t>(stored.width) * 4);
  while (info.output_scanline < info.output_height) {
    std::uint8_t* row = rows->Next();
    JSAMPROW target = cmyk ? cmyk_row.data() : row;
    if (jpeg_read_scanlines(&info, &target, 1) != 1) break;
    if (cmyk) CmykRowToBgr(cmyk_row.data(), row, stored.width, info.saw_Adobe_marker);
    if (to_srgb) to_srgb->BgrRow(row, stored.width);
    rows->Commit();
  }
  // No jpeg_finish_decompress: trailing garbage after the last scan must not cost the picture.
  jpeg_destroy_decompress(&info);
  return rows->Finish();
}

}  // namespace gfx
