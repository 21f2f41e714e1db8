#pragma once
#include <cstddef>
#include <cstdint>

namespace gfx {

enum class ContentKind { Other, Heif, Avif, Jxl };

// What a file's first bytes say it is: an ISO media file whose brands name AVIF (AV1 pictures)
// or another HEIF kind (HEVC pictures, image collections), or a JPEG XL codestream or
// container.
ContentKind ContentKindOf(const std::uint8_t* head, std::size_t size);

}  // namespace gfx
