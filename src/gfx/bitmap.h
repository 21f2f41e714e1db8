#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace gfx {

// Rectangles are (left, top, right, bottom) with right and bottom exclusive.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const Rect&) const = default;
};

// A 24-bit picture: three bytes a pixel in the order blue, green, red, rows top to bottom,
// each row padded to a multiple of 4 bytes. The padding is never read or written as pixels.
// Copies share their pixels until one of them asks for write access (the non-const Row and
// Data), so handing a picture on costs nothing: a pointer from the non-const calls must not be
// kept across a copy of the bitmap it came from.
class Bitmap {
 public:
  Bitmap() = default;
  // A new bitmap is black: every byte zero.
  Bitmap(int width, int height) { Resize(width, height); }

  void Resize(int width, int height) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    stride_ = (width_ * 3 + 3) & ~3;
    size_ = static_cast<std::size_t>(stride_) * height_;
    pixels_ = size_ ? Allocate(size_, Zeroed::kYes) : nullptr;
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  Rect Bounds() const { return {0, 0, width_, height_}; }

  std::uint8_t* Row(int y) { return Data() + static_cast<std::size_t>(y) * stride_; }
  const std::uint8_t* Row(int y) const { return Data() + static_cast<std::size_t>(y) * stride_; }
  std::uint8_t* Data() {
    if (!pixels_) return nullptr;
    if (pixels_.use_count() > 1) {
      auto own = Allocate(size_, Zeroed::kNo);  // every byte is copied over at once
      std::memcpy(own.get(), pixels_.get(), size_);
      pixels_ = std::move(own);
    }
    return pixels_.get();
  }
  const std::uint8_t* Data() const { return pixels_.get(); }
  std::size_t SizeInBytes() const { return pixels_ ? size_ : 0; }

 private:
  enum class Zeroed { kYes, kNo };
  // Zeroed through calloc, which takes fresh pages from the system without clearing them a
  // second time; but memory the heap hands back is cleared byte by byte, a pass over a whole
  // frame that a copy about to fill it does not need.
  static std::shared_ptr<std::uint8_t[]> Allocate(std::size_t bytes, Zeroed zeroed) {
    auto* p = static_cast<std::uint8_t*>(zeroed == Zeroed::kYes ? std::calloc(bytes, 1) : std::malloc(bytes));
    if (!p) throw std::bad_alloc();
    return std::shared_ptr<std::uint8_t[]>(p, [](std::uint8_t* q) { std::free(q); });
  }

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::size_t size_ = 0;
  std::shared_ptr<std::uint8_t[]> pixels_;
};

}  // namespace gfx
