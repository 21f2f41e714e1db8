#pragma once
#include <cstdint>

namespace gfx {

// Colours given as 0x00BBGGRR, the form the settings store them in.
inline std::uint8_t RedOf(std::uint32_t color) { return color & 0xFF; }
inline std::uint8_t GreenOf(std::uint32_t color) { return (color >> 8) & 0xFF; }
inline std::uint8_t BlueOf(std::uint32_t color) { return (color >> 16) & 0xFF; }

}  // namespace gfx
