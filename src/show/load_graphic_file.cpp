/*
 * Chooses a decoder for a picture and runs it. The first bytes are asked before the extension, and
 * what neither settles goes to the decoder that SetOtherFormatsDecoder put into a function-local
 * static. Every attempt has to start at position 0, so the byte source must be able to seek back
 * after the head has been read.
 */
#include "show/load_graphic_file.h"

#include <algorithm>
#include <cctype>

#include "gfx/file_bytes.h"
#include "gfx/picture_decoder.h"

namespace show {
namespace {

OtherFormatsDecoder& OtherFormats() {
  static OtherFormatsDecoder decoder;
  return decoder;
}

}  // namespace

void SetOtherFormatsDecoder(OtherFormatsDecoder decoder) { OtherFormats() = std::move(decoder); }

std::string UpperExtension(const std::string& file_name) {
  const std::size_t dot = file_name.find_last_of('.');
  const std::size_t separator = file_name.find_last_of("/\\");
  // A dot in front of the last separator belongs to a folder: "a.b/c" gives an empty result,
  // "a/c.jpg" gives ".JPG".
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return {};
  std::string extension = file_name.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension;
}

std::optional<gfx::SizedPicture> LoadGraphic(gfx::PictureBytes& bytes, const std::string& extension,
                                             std::uint32_t Color, const gfx::NeededSize& shown) {
  const gfx::DecodeRequest request{Color, shown};
  std::uint8_t head[gfx::kContentHeadSize];
  const std::size_t got = bytes.Read(head, sizeof head);
  if (!bytes.Seek(0)) return std::nullopt;
  if (const gfx::PictureDecoder by_content = gfx::DecoderForContent(head, got)) {
    return by_content(bytes, request);
  }
  const gfx::FormatDecoder own = gfx::DecoderFor(extension);
  if (own.decoder) {
    auto picture = own.decoder(bytes, request);
    // Only a decoder limited to the common layouts passes a failed picture on to the fallback. It
    // may have read some bytes already, hence the rewind; if that fails, the empty picture is
    // returned.
    if (picture || !own.common_layouts_only || !bytes.Seek(0)) return picture;
  }
  if (!OtherFormats()) return std::nullopt;
  const std::string format = extension.empty() ? std::string() : extension.substr(1);
  return OtherFormats()(bytes, format, request, /*flatten=*/extension != ".BMP");
}

std::optional<gfx::SizedPicture> LoadGraphicFile(const std::string& FileName, std::uint32_t Color,
                                                 const gfx::NeededSize& shown) {
  const auto bytes = gfx::FileBytes::Open(FileName);
  if (!bytes) return std::nullopt;
  return LoadGraphic(*bytes, UpperExtension(FileName), Color, shown);
}

}  // namespace show
