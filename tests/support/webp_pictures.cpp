/*
 * Encodes test pictures to WebP in memory with libwebp, and with its mux library for animations.
 * Both encoders take the same way in: the pixels are flattened to RGBA bytes, then imported into a
 * WebPPicture that the encoder reads. The finished file is copied into the returned Bytes before
 * libwebp's own buffer is freed. A libwebp call that reports failure aborts the test process, so a
 * caller never receives a partial file.
 */
#include "webp_pictures.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cstdio>
#include <cstdlib>

#include "tiff_pictures.h"

namespace test_pictures {
namespace {

// Only a fault of the fixture itself gets here.
void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "test WebP not written: %s\n", what);
  std::abort();
}

std::vector<std::uint8_t> Rgba(const RgbPicture& picture, bool alpha) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgb c = picture.At(x, y);
      rgba.insert(rgba.end(), {c.r, c.g, c.b, alpha ? TestAlpha(x, y) : std::uint8_t{255}});
    }
  }
  return rgba;
}

// Initialises `picture` itself, so fields set earlier are lost. The import allocates pixel memory
// that the caller must release with WebPPictureFree.
void ImportInto(WebPPicture& picture, const RgbPicture& from, bool alpha) {
  Check(WebPPictureInit(&picture) != 0, "picture");
  // Must be set before the import: otherwise libwebp converts the pixels to YUV, and even a
  // lossless file would lose colour.
  picture.use_argb = 1;
  picture.width = from.width;
  picture.height = from.height;
  const auto rgba = Rgba(from, alpha);
  Check(WebPPictureImportRGBA(&picture, rgba.data(), 4 * from.width) != 0, "import");
}

}  // namespace

Bytes EncodeWebp(const RgbPicture& picture, const WebpOptions& options) {
  WebPConfig config;
  Check(WebPConfigInit(&config) != 0, "config");
  config.lossless = options.lossless ? 1 : 0;
  config.quality = static_cast<float>(options.quality);
  config.exact = 1;  // keep the colour of fully transparent pixels as given
  WebPPicture input;
  ImportInto(input, picture, options.alpha);
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  input.writer = WebPMemoryWrite;
  input.custom_ptr = &writer;
  Check(WebPEncode(&config, &input) != 0, "encode");
  Bytes bytes(writer.mem, writer.mem + writer.size);
  WebPMemoryWriterClear(&writer);
  WebPPictureFree(&input);
  return bytes;
}

Bytes EncodeAnimatedWebp(const std::vector<RgbPicture>& frames) {
  WebPAnimEncoderOptions animation;
  Check(WebPAnimEncoderOptionsInit(&animation) != 0, "animation options");
  WebPAnimEncoder* encoder = WebPAnimEncoderNew(frames[0].width, frames[0].height, &animation);
  Check(encoder != nullptr, "animation encoder");
  WebPConfig config;
  Check(WebPConfigInit(&config) != 0, "config");
  config.lossless = 1;
  int time = 0;
  for (const RgbPicture& frame : frames) {
    WebPPicture input;
    ImportInto(input, frame, false);
    Check(WebPAnimEncoderAdd(encoder, &input, time, &config) != 0, "frame");
    WebPPictureFree(&input);
    time += 100;
  }
  // A null frame only gives the end time. Three frames start at 0, 100 and 200, and this call at
  // 300 lets the last one last 100 ms too.
  Check(WebPAnimEncoderAdd(encoder, nullptr, time, nullptr) != 0, "end");
  WebPData data;
  WebPDataInit(&data);
  Check(WebPAnimEncoderAssemble(encoder, &data) != 0, "assemble");
  Bytes bytes(data.bytes, data.bytes + data.size);
  WebPDataClear(&data);
  WebPAnimEncoderDelete(encoder);
  return bytes;
}

}  // namespace test_pictures
