#pragma once
#include <cstdint>

namespace transitions {

// out[i] = image[i] where number[i] < progress, else old[i], for bytes bytes; out may be old.
void SelectRow(std::uint8_t* out, const std::uint8_t* old, const std::uint8_t* image,
               const std::uint8_t* number, int bytes, int progress);

}  // namespace transitions
