/*
 * Maps a file extension to its decoder through a fixed table. The comparison is exact, so the
 * caller must pass upper case with the dot.
 */
#include "gfx/picture_decoder.h"

#include "gfx/bmp_decoder.h"
#include "gfx/gif_decoder.h"
#include "gfx/jpeg_decoder.h"
#include "gfx/png_decoder.h"
#include "gfx/pnm_decoder.h"
#include "gfx/tga_decoder.h"
#include "gfx/tiff_decoder.h"
#include "gfx/webp_decoder.h"

namespace gfx {

FormatDecoder DecoderFor(const std::string& extension) {
  static const struct {
    const char* extension;
    FormatDecoder format;
  } kFormats[] = {
      {".JPG", {DecodeJpeg}},      {".JPEG", {DecodeJpeg}},     {".GIF", {DecodeGif}},
      {".PNG", {DecodePng}},       {".WEBP", {DecodeWebp}},     {".TIF", {DecodeTiff}},
      {".TIFF", {DecodeTiff}},     {".BMP", {DecodeBmp, true}}, {".PPM", {DecodePnm, true}},
      {".PGM", {DecodePnm, true}}, {".TGA", {DecodeTga, true}},
  };
  for (const auto& entry : kFormats) {
    if (extension == entry.extension) return entry.format;
  }
  // An extension outside the table gets a null decoder, which leaves the file to the platform's
  // image readers.
  return {};
}

}  // namespace gfx
