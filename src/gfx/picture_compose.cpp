#include "gfx/picture_compose.h"

#include <algorithm>
#include <cstring>

#include "gfx/colorref.h"

namespace gfx {

void FillPicture(Bitmap& target, std::uint32_t color) {
  if (target.Empty()) return;
  const std::uint8_t pixel[3] = {BlueOf(color), GreenOf(color), RedOf(color)};
  std::uint8_t* first = target.Row(0);
  for (int x = 0; x < target.Width(); ++x) std::memcpy(first + 3 * x, pixel, 3);
  for (int y = 1; y < target.Height(); ++y) std::memcpy(target.Row(y), first, 3 * target.Width());
}

void DrawPicturePart(Bitmap& target, int x, int y, const Bitmap& source, int sx, int sy, int w,
                     int h) {
  // Cut the part to the source, then the destination to the target, moving both together.
  if (sx < 0) { x -= sx; w += sx; sx = 0; }
  if (sy < 0) { y -= sy; h += sy; sy = 0; }
  if (x < 0) { sx -= x; w += x; x = 0; }
  if (y < 0) { sy -= y; h += y; y = 0; }
  w = std::min({w, source.Width() - sx, target.Width() - x});
  h = std::min({h, source.Height() - sy, target.Height() - y});
  if (w <= 0 || h <= 0) return;
  for (int row = 0; row < h; ++row) {
    std::memcpy(target.Row(y + row) + 3 * x, source.Row(sy + row) + 3 * sx, 3 * w);
  }
}

void DrawPicture(Bitmap& target, const Bitmap& source, int x, int y) {
  DrawPicturePart(target, x, y, source, 0, 0, source.Width(), source.Height());
}

void TilePicture(Bitmap& target, const Bitmap& tile) {
  if (tile.Empty() || target.Empty()) return;
  // Build the first band of rows tile by tile; every later row repeats the one a tile above.
  const int band = std::min(tile.Height(), target.Height());
  for (int y = 0; y < band; ++y) {
    std::uint8_t* row = target.Row(y);
    for (int x = 0; x < target.Width(); x += tile.Width()) {
      std::memcpy(row + 3 * x, tile.Row(y), 3 * std::min(tile.Width(), target.Width() - x));
    }
  }
  for (int y = band; y < target.Height(); ++y) {
    std::memcpy(target.Row(y), target.Row(y - band), 3 * target.Width());
  }
}

}  // namespace gfx
