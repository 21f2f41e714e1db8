/*
 * Turns WebP bytes into a 24-bit picture, taking one of two paths once the header is parsed.
 * Parsing the header uses up bytes of the source, so they are kept and handed to whichever path
 * follows. A still picture goes chunk by chunk through libwebp's incremental decoder, which scales
 * as it decodes. An animation is read to its end, and its first frame is laid over a background of
 * canvas size, row by row. A failure on either path gives an empty result, not a partial picture.
 */
#include "gfx/webp_decoder.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <memory>
#include <vector>

#include "gfx/alpha_blend.h"
#include "gfx/colorref.h"
#include "gfx/decoded_rows.h"

namespace gfx {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

struct DecoderDeleter {
  void operator()(WebPIDecoder* decoder) const { WebPIDelete(decoder); }
};
struct DemuxDeleter {
  void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};

// Reads until the header tells the picture's features; the bytes read so far stay in `head`.
bool ReadFeatures(PictureBytes& bytes, std::vector<std::uint8_t>& head,
                  WebPBitstreamFeatures& features) {
  for (;;) {
    const std::size_t had = head.size();
    // Grown by a whole chunk so that Read has room, then cut to what arrived: if 1000 bytes come,
    // head ends at had + 1000.
    head.resize(had + kChunk);
    head.resize(had + bytes.Read(head.data() + had, kChunk));
    const VP8StatusCode status = WebPGetFeatures(head.data(), head.size(), &features);
    if (status == VP8_STATUS_OK) return true;
    // Only a lack of data is worth another round. An unchanged size means the source has ended,
    // and without that test a cut-off header would loop forever.
    if (status != VP8_STATUS_NOT_ENOUGH_DATA || head.size() == had) return false;
  }
}

// A still picture, decoded while its bytes are read, into BGR rows of `bitmap` directly or,
// with transparent parts, into BGRA rows that are blended afterwards.
std::optional<Bitmap> DecodeStill(PictureBytes& bytes, const std::vector<std::uint8_t>& head,
                                  bool alpha, PictureSize full, PictureSize decoded,
                                  const AlphaBlend& blend) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return std::nullopt;
  if (decoded != full) {
    config.options.use_scaling = 1;
    config.options.scaled_width = decoded.width;
    config.options.scaled_height = decoded.height;
  }
  Bitmap bitmap(decoded.width, decoded.height);
  std::vector<std::uint8_t> bgra;
  config.output.colorspace = alpha ? MODE_BGRA : MODE_BGR;
  // libwebp writes straight into our memory and does not free it. Both bitmap and bgra are
  // declared before the decoder, so they outlive it, and neither may be resized once its pointer
  // is in config.
  config.output.is_external_memory = 1;
  if (alpha) {
    bgra.resize(std::size_t{4} * decoded.width * decoded.height);
    config.output.u.RGBA = {bgra.data(), 4 * decoded.width, bgra.size()};
  } else {
    config.output.u.RGBA = {bitmap.Data(), bitmap.Stride(), bitmap.SizeInBytes()};
  }
  std::unique_ptr<WebPIDecoder, DecoderDeleter> decoder(WebPIDecode(nullptr, 0, &config));
  if (!decoder) return std::nullopt;
  // The bytes spent on the header come first, since the source will not give them again.
  // WebPIAppend copies what it gets, so chunk can be reused for each read.
  VP8StatusCode status = WebPIAppend(decoder.get(), head.data(), head.size());
  std::vector<std::uint8_t> chunk(kChunk);
  while (status == VP8_STATUS_SUSPENDED) {
    const std::size_t count = bytes.Read(chunk.data(), chunk.size());
    // A source that ends early leaves the status suspended, and the check after the loop then
    // rejects the picture.
    if (count == 0) break;
    status = WebPIAppend(decoder.get(), chunk.data(), count);
  }
  if (status != VP8_STATUS_OK) return std::nullopt;
  if (alpha) {
    for (int y = 0; y < decoded.height; ++y) {
      blend.BgraRow(bgra.data() + std::size_t{4} * decoded.width * y, bitmap.Row(y), decoded.width);
    }
  }
  return bitmap;
}

// The first frame of an animation, on its canvas filled with the background. The demuxer
// wants the whole file; animations are small next to the photos this decoder is made for.
std::optional<SizedPicture> DecodeFirstFrame(PictureBytes& bytes, std::vector<std::uint8_t> data,
                                             const DecodeRequest& request, const AlphaBlend& blend) {
  for (std::vector<std::uint8_t> chunk(kChunk);;) {
    const std::size_t count = bytes.Read(chunk.data(), chunk.size());
    if (count == 0) break;
    data.insert(data.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
  }
  // The demuxer points into data instead of copying it, so data must not change or go away while
  // demux lives.
  const WebPData whole{data.data(), data.size()};
  std::unique_ptr<WebPDemuxer, DemuxDeleter> demux(WebPDemux(&whole));
  if (!demux) return std::nullopt;
  const PictureSize full{static_cast<int>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH)),
                         static_cast<int>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT))};
  // The animation path leaves DecodeWebp before its own size check, so the canvas is checked here,
  // before any pixels are decoded.
  if (!PictureSizeAllowed(full.width, full.height)) return std::nullopt;
  WebPIterator frame;
  // Frame numbers start at 1; 0 would ask libwebp for the last frame.
  if (!WebPDemuxGetFrame(demux.get(), 1, &frame)) return std::nullopt;
  int width = 0, height = 0;
  std::unique_ptr<std::uint8_t, decltype(&WebPFree)> pixels(
      WebPDecodeBGRA(frame.fragment.bytes, frame.fragment.size, &width, &height), WebPFree);
  // The offsets are copied out before the iterator is released, and the release comes before the
  // null check so that a failed decode releases it too.
  const int left = frame.x_offset, top = frame.y_offset;
  WebPDemuxReleaseIterator(&frame);
  if (!pixels) return std::nullopt;

  DecodedRows rows(full, full, DecodedSize(full, request.shown), 1);
  const std::uint8_t fill[3] = {BlueOf(request.background), GreenOf(request.background),
                                RedOf(request.background)};
  for (int y = 0; y < full.height; ++y) {
    std::uint8_t* row = rows.Next();
    // The whole row is filled first, because the frame may cover only part of the canvas.
    for (int x = 0; x < full.width; ++x) std::copy_n(fill, 3, row + 3 * x);
    if (y >= top && y < top + height && left < full.width) {
      // Clips the frame at the right canvas edge: 60 pixels wide at left 50 on a canvas of 100
      // gives w = 50. The source still advances by the full frame width per row.
      const int w = std::min(width, full.width - left);
      blend.BgraRow(pixels.get() + std::size_t{4} * width * (y - top), row + 3 * left, w);
    }
    rows.Commit();
  }
  return rows.Finish();
}

}  // namespace

std::optional<SizedPicture> DecodeWebp(PictureBytes& bytes, const DecodeRequest& request) {
  std::vector<std::uint8_t> head;
  WebPBitstreamFeatures features;
  if (!ReadFeatures(bytes, head, features)) return std::nullopt;
  const AlphaBlend blend(request.background);
  if (features.has_animation) return DecodeFirstFrame(bytes, std::move(head), request, blend);
  const PictureSize full{features.width, features.height};
  if (!PictureSizeAllowed(full.width, full.height)) return std::nullopt;
  const PictureSize decoded = DecodedSize(full, request.shown);
  auto pixels = DecodeStill(bytes, head, features.has_alpha != 0, full, decoded, blend);
  if (!pixels) return std::nullopt;
  // The full size travels with the pixels because the bitmap itself may already be scaled down.
  return SizedPicture{std::move(*pixels), full.width, full.height};
}

}  // namespace gfx
