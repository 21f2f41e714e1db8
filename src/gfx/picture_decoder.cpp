#include "gfx/picture_decoder.h"

#include <utility>

#include "gfx/gif_decoder.h"
#include "gfx/jpeg_decoder.h"
#include "gfx/png_decoder.h"
#include "gfx/tiff_decoder.h"
#include "gfx/webp_decoder.h"

namespace gfx {

PictureDecoder DecoderFor(const std::string& extension) {
  static const std::pair<const char*, PictureDecoder> kDecoders[] = {
      {".JPG", DecodeJpeg},   {".JPEG", DecodeJpeg}, {".GIF", DecodeGif},  {".PNG", DecodePng},
      {".WEBP", DecodeWebp},  {".TIF", DecodeTiff},  {".TIFF", DecodeTiff},
  };
  for (const auto& [name, decoder] : kDecoders) {
    if (extension == name) return decoder;
  }
  return nullptr;
}

}  // namespace gfx
