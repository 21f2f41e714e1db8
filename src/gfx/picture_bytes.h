#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gfx {

// The encoded bytes of one picture as a decoder reads them: front to back, with a jump now and
// then for libraries that need one (TIFF). A file is read piece by piece, so that a large
// picture file never has to be in memory whole.
class PictureBytes {
 public:
  virtual ~PictureBytes() = default;
  // Copies up to `wanted` bytes from the current position and moves past them; fewer only at
  // the end or on a read error.
  virtual std::size_t Read(void* out, std::size_t wanted) = 0;
  // False when the position lies beyond the end.
  virtual bool Seek(std::uint64_t position) = 0;
  virtual std::uint64_t Position() const = 0;
  virtual std::uint64_t Size() const = 0;
};

// Bytes that are in memory already (an HTTP body, a fuzzer's input, a test's picture).
class MemoryBytes final : public PictureBytes {
 public:
  MemoryBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t Read(void* out, std::size_t wanted) override {
    const std::size_t count = std::min(wanted, size_ - position_);
    if (count) std::memcpy(out, data_ + position_, count);
    position_ += count;
    return count;
  }
  bool Seek(std::uint64_t position) override {
    if (position > size_) return false;
    position_ = static_cast<std::size_t>(position);
    return true;
  }
  std::uint64_t Position() const override { return position_; }
  std::uint64_t Size() const override { return size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

}  // namespace gfx
