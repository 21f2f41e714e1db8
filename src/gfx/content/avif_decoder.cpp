/*
 * Decodes the first image of an AVIF file and hands its planes on to be turned, converted and
 * scaled. DecodeAvif reads the whole file, lets libavif parse the boxes, checks the size and only
 * then decodes pixels. PlanesOf describes the result without copying it, so the decoder, which
 * owns the planes, has to live until PictureFromPlanes returns. A failure on the way to the planes
 * gives an empty result.
 */
#include "gfx/content/avif_decoder.h"

#include <avif/avif.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "gfx/content/planes_picture.h"
#include "gfx/srgb_conversion.h"

namespace gfx {
namespace {

struct DecoderDestroy { void operator()(avifDecoder* d) const { avifDecoderDestroy(d); } };

// The file whole: libavif wants an item's data in one piece, and the coded data is small next
// to its pixels.
std::vector<std::uint8_t> ReadAll(PictureBytes& bytes) {
  // A file above 2 GiB gives an empty vector, which DecodeAvif takes as failure. The second resize
  // cuts the buffer to what was really read, so a short read leaves no zero bytes at the end.
  std::vector<std::uint8_t> data;
  if (bytes.Size() > (std::uint64_t{1} << 31)) return data;
  data.resize(static_cast<std::size_t>(bytes.Size()));
  data.resize(bytes.Read(data.data(), data.size()));
  return data;
}

std::optional<YcbcrPlanes> PlanesOf(const avifImage& image) {
  YcbcrPlanes planes;
  planes.width = static_cast<int>(image.width);
  planes.height = static_cast<int>(image.height);
  planes.depth = static_cast<int>(image.depth);
  // YcbcrRows shifts by depth - 8 and reads samples of at most 16 bits, so other depths stop here.
  if (planes.depth < 8 || planes.depth > 16 || !image.yuvPlanes[AVIF_CHAN_Y]) return std::nullopt;
  const int count = image.yuvFormat == AVIF_PIXEL_FORMAT_YUV400 ? 1 : 3;
  for (int c = 0; c < count; ++c) {
    planes.plane[c] = image.yuvPlanes[c];
    planes.stride[c] = image.yuvRowBytes[c];
    if (!planes.plane[c]) return std::nullopt;
  }
  // 4:2:0 halves the chroma both ways, 4:2:2 only across, and 4:4:4 leaves both shifts at 0.
  planes.chroma_shift_x = image.yuvFormat == AVIF_PIXEL_FORMAT_YUV420 ||
                          image.yuvFormat == AVIF_PIXEL_FORMAT_YUV422;
  planes.chroma_shift_y = image.yuvFormat == AVIF_PIXEL_FORMAT_YUV420;
  planes.matrix = image.matrixCoefficients;
  planes.full_range = image.yuvRange == AVIF_RANGE_FULL;
  if (image.alphaPlane) {
    planes.alpha = image.alphaPlane;
    planes.alpha_stride = image.alphaRowBytes;
    planes.alpha_depth = planes.depth;
  }
  return planes;
}

}  // namespace

int OrientationOfTransforms(int quarter_turns, int mirror) {
  // Rows: quarter turns anti-clockwise; columns: no mirror, then top and bottom, then left and
  // right exchanged after the turn.
  static const int kOrientation[4][3] = {{1, 4, 2}, {8, 5, 7}, {3, 2, 4}, {6, 7, 5}};
  // The double modulo brings negative turns into 0..3: -1 becomes 3. One turn with mirror 1 reads
  // row 1, column 2, which is orientation 7.
  return kOrientation[((quarter_turns % 4) + 4) % 4][mirror == 0 ? 1 : mirror == 1 ? 2 : 0];
}

std::optional<SizedPicture> DecodeAvif(PictureBytes& bytes, const DecodeRequest& request) {
  const std::vector<std::uint8_t> data = ReadAll(bytes);
  // libavif reads from the buffer without copying it, so `data` is declared first and thus
  // destroyed after the decoder.
  const std::unique_ptr<avifDecoder, DecoderDestroy> decoder(avifDecoderCreate());
  if (data.empty() || !decoder) return std::nullopt;
  decoder->maxThreads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Pictures that browsers show: files without the boxes that strict reading insists on,
  // from encoders written before those were required, show here too.
  decoder->strictFlags = AVIF_STRICT_DISABLED;
  decoder->ignoreExif = AVIF_TRUE;
  decoder->ignoreXMP = AVIF_TRUE;
  if (avifDecoderSetIOMemory(decoder.get(), data.data(), data.size()) != AVIF_RESULT_OK ||
      avifDecoderParse(decoder.get()) != AVIF_RESULT_OK) {
    return std::nullopt;
  }
  const avifImage& header = *decoder->image;
  // Parsing already gives the size, so a picture that is too large is refused before its pixels
  // are decoded.
  if (!PictureSizeAllowed(header.width, header.height) ||
      avifDecoderNextImage(decoder.get()) != AVIF_RESULT_OK) {
    return std::nullopt;
  }
  const avifImage& image = *decoder->image;
  const auto planes = PlanesOf(image);
  if (!planes) return std::nullopt;
  // An embedded ICC profile wins over the colour primaries.
  const auto to_srgb = image.icc.size ? SrgbConversion::FromIcc(image.icc.data, image.icc.size)
                                      : SrgbConversion::FromPrimaries(image.colorPrimaries);
  PlanesLook look;
  look.orientation = OrientationOfTransforms(
      image.transformFlags & AVIF_TRANSFORM_IROT ? image.irot.angle : 0,
      image.transformFlags & AVIF_TRANSFORM_IMIR ? image.imir.mode : -1);
  look.premultiplied = image.alphaPremultiplied != 0;
  look.to_srgb = to_srgb.get();
  return PictureFromPlanes(*planes, look, request);
}

}  // namespace gfx
