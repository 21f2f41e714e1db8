// JPEG pictures as they come from a package or a web page, decoded and prepared.
#include <fuzzer/FuzzedDataProvider.h>

#include "gfx/jpeg_decoder.h"
#include "picture_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  FuzzedDataProvider rules(data + size - 8, 8);
  const PictureSteps steps(rules);
  if (auto picture = gfx::DecodeJpeg(data, size - 8, steps.Needed())) steps.Run(std::move(*picture));
  return 0;
}
