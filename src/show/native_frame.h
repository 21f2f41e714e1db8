#pragma once
#include <cstdint>

#include <QImage>

#include "gfx/bitmap.h"

namespace show {

// What a window shows, kept in the window system's own 32-bit format (0xFFRRGGBB per pixel) so
// that handing a changed part to the server is a plain copy. Every drawing call is clipped to
// clip as well as to the frame, so a frame can be brought up to date one changed rectangle at
// a time.
namespace native_frame {

void Fill(QImage& frame, const gfx::Rect& clip, std::uint32_t color);  // 0x00BBGGRR
// src drawn unscaled with its top-left at (x, y).
void Draw(QImage& frame, const gfx::Rect& clip, int x, int y, const gfx::Bitmap& src);
// Source rectangle s of src scaled by nearest pixel onto destination rectangle d, sampling as
// gfx::StretchCopy does; pixels whose source falls outside src are left alone.
void Stretch(QImage& frame, const gfx::Rect& clip, const gfx::Rect& d, const gfx::Bitmap& src,
             const gfx::Rect& s);
// The reverse direction, for snapshots: rectangle s of the frame onto the whole of dst.
void StretchOut(gfx::Bitmap& dst, const QImage& frame, const gfx::Rect& s);

}  // namespace native_frame
}  // namespace show
