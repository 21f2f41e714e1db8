// JPEG XL pictures as they come from a package or a web page, decoded and prepared.
#include "gfx/content/jxl_decoder.h"
#include "picture_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzPictureDecoder(gfx::DecodeJxl, data, size);
}
