// HEIC and other HEIF pictures as they come from a package or a web page, decoded and prepared.
#include "gfx/content/heif_decoder.h"
#include "picture_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzPictureDecoder(gfx::DecodeHeif, data, size);
}
