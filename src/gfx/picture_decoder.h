#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "gfx/picture_bytes.h"
#include "gfx/sized_picture.h"

namespace gfx {

// What a decoder is asked for besides the bytes.
struct DecodeRequest {
  // Shows through transparent parts (0x00BBGGRR).
  std::uint32_t background = 0;
  // The size the picture will be shown at; without it the picture is decoded at full size.
  NeededSize shown;
};

// Every decoder has this form: the picture upright, carrying its full size, its pixels at the
// size DecodedSize gives. Empty when the bytes are not a picture of its format, or the picture
// is beyond the memory bound.
using PictureDecoder = std::optional<SizedPicture> (*)(PictureBytes& bytes,
                                                      const DecodeRequest& request);

// How pictures of a file extension are decoded.
struct FormatDecoder {
  // A decoder of our own; null leaves the format to the platform's image readers.
  PictureDecoder decoder = nullptr;
  // It reads the common layouts of its format only: a picture it refuses is handed to the
  // platform's image readers, which know the rest.
  bool common_layouts_only = false;
};

// For an upper-cased file extension with its dot (".JPG").
FormatDecoder DecoderFor(const std::string& extension);

// The first bytes of a file that DecoderForContent looks at (fewer when the file is shorter).
inline constexpr std::size_t kContentHeadSize = 64;

// The decoder of a format known by its content rather than its name (HEIC/HEIF, AVIF, JPEG XL:
// phones and tools name them loosely, a HEIC called .avif is common), for the file's first
// bytes; null for any other content, and for these formats where the build has no decoder.
PictureDecoder DecoderForContent(const std::uint8_t* head, std::size_t size);

}  // namespace gfx
