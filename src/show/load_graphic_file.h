#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gfx/sized_picture.h"

namespace show {

// Upper-cased extension with its dot (".JPG"); empty when the name has none.
std::string UpperExtension(const std::string& file_name);

// Decodes picture bytes by the extension the file is known under: JPEG (reduced to `needed`
// where that saves work), GIF first frame and PNG by their libraries, everything else by Qt's
// plug-ins. Pictures other than JPEG and BMP are flattened onto `Color` (0x00BBGGRR).
// Empty when the picture cannot be decoded.
std::optional<gfx::SizedPicture> LoadGraphicData(const std::vector<std::uint8_t>& bytes,
                                                 const std::string& extension,
                                                 std::uint32_t Color,
                                                 const gfx::NeededSize& needed = {});

// Reads a picture file whole and decodes it as LoadGraphicData does. Empty when the file
// cannot be read, is larger than the memory bound, or cannot be decoded.
std::optional<gfx::SizedPicture> LoadGraphicFile(const std::string& FileName, std::uint32_t Color,
                                                 const gfx::NeededSize& needed = {});

// The whole content of a file, or empty when it cannot be read or is beyond the memory bound.
std::optional<std::vector<std::uint8_t>> ReadPictureBytes(const std::string& file_name);

}  // namespace show
