#pragma once
#include <cstdint>

#include "gfx/bitmap.h"
#include "gfx/region.h"

namespace gfx {

// Colour as 0x00BBGGRR, the form the settings store colours in.
void FillRect(Bitmap& dst, const Rect& r, std::uint32_t color);

// Copies the source rectangle s of src to dst with its top-left at (x, y), unscaled, clipped to
// both bitmaps.
void CopyRect(Bitmap& dst, int x, int y, const Bitmap& src, const Rect& s);

// The whole of src drawn at (x, y), clipped.
inline void Draw(Bitmap& dst, int x, int y, const Bitmap& src) {
  CopyRect(dst, x, y, src, src.Bounds());
}

struct Mirror {
  bool horizontal = false;  // left and right exchanged
  bool vertical = false;    // top and bottom exchanged
};

// Copies the source rectangle s of src onto the destination rectangle d of dst, scaled by
// nearest pixel (no smoothing), clipped to dst; destination pixels whose source falls outside
// src are left alone. Equal sizes without mirroring copy rows unscaled.
void StretchCopy(Bitmap& dst, const Rect& d, const Bitmap& src, const Rect& s, Mirror mirror = {});

// Copies src (same placement, (0, 0)) onto dst only inside the region, clipped to both bitmaps.
void CopyThrough(Bitmap& dst, const Bitmap& src, const Region& clip);

}  // namespace gfx
