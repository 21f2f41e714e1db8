// PNG pictures as they come from a package or a web page, decoded and prepared.
#include <fuzzer/FuzzedDataProvider.h>

#include "gfx/png_decoder.h"
#include "picture_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  FuzzedDataProvider rules(data + size - 8, 8);
  const PictureSteps steps(rules);
  if (auto bitmap = gfx::DecodePng(data, size - 8, 0x00336699)) {
    const int width = bitmap->Width(), height = bitmap->Height();
    steps.Run(gfx::SizedPicture{std::move(*bitmap), width, height});
  }
  return 0;
}
