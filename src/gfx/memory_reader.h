#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gfx {

// Encoded picture bytes handed to a decoder library piece by piece.
struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position = 0;

  std::size_t Remaining() const { return size - position; }

  // Copies up to `wanted` bytes; returns how many there were.
  std::size_t Take(void* out, std::size_t wanted) {
    const std::size_t count = std::min(wanted, Remaining());
    std::memcpy(out, data + position, count);
    position += count;
    return count;
  }
};

}  // namespace gfx
