#pragma once
#include <cstddef>
#include <cstdint>

#include "gfx/bitmap.h"

namespace show {

// What a window shows, kept in the window system's own 32-bit format (0xFFRRGGBB per pixel) so
// that handing a changed part to the server is a plain copy. Every drawing call is clipped to
// clip as well as to the frame, so a frame can be brought up to date one changed rectangle at
// a time.
namespace native_frame {

// Some control pixels held in 32-bit rows that may belong to a larger image (the window's
// own buffer): control pixel (x, y) of area lives at At(x, y).
struct Frame {
  std::uint8_t* bits = nullptr;  // the pixel at area's top-left
  std::ptrdiff_t bytes_per_line = 0;
  gfx::Rect area;  // in control coordinates

  bool Empty() const { return bits == nullptr || area.Empty(); }
  std::uint32_t* At(int x, int y) const {
    return reinterpret_cast<std::uint32_t*>(bits + (y - area.top) * bytes_per_line) + (x - area.left);
  }
};

void Fill(const Frame& frame, const gfx::Rect& clip, std::uint32_t color);  // 0x00BBGGRR
// src drawn unscaled with its top-left at (x, y).
void Draw(const Frame& frame, const gfx::Rect& clip, int x, int y, const gfx::Bitmap& src);
// Source rectangle s of src scaled by nearest pixel onto destination rectangle d, sampling as
// gfx::StretchCopy does; pixels whose source falls outside src are left alone.
void Stretch(const Frame& frame, const gfx::Rect& clip, const gfx::Rect& d, const gfx::Bitmap& src,
             const gfx::Rect& s);
// The reverse direction, for snapshots: rectangle s of the control scaled onto the whole of
// dst, sampling as Stretch does, for those dst pixels whose source lies in `from` (which the
// frame holds); the others are left alone.
void StretchOut(gfx::Bitmap& dst, const Frame& frame, const gfx::Rect& s, const gfx::Rect& from);

}  // namespace native_frame
}  // namespace show
