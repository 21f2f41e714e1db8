#include "gfx/picture_decoder.h"

namespace gfx {

// A build without the HEIF, AVIF and JPEG XL libraries: their files are left to the
// extension's readers, which know none of them, so they are skipped as unknown files are.
PictureDecoder DecoderForContent(const std::uint8_t*, std::size_t) { return nullptr; }

}  // namespace gfx
