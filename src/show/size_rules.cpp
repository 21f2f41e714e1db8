/*
 * Works out the size a picture is shown at from size mode, zoom level and surface size. Zoom comes
 * first, then the fit of the zoomed size, and mode 3 overrides both with the surface size; mode 4
 * skips the zoom and fits like mode 2.
 */
#include "show/size_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace show {
namespace {

// trunc() into an int; a surface of no size yields infinities, which become 0 or the limit.
int TruncToInt(double value) {
  // Zero divided by zero arrives here as NaN, which has no defined conversion to int.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), 0.0,
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

gfx::PictureSize Zoomed(int ZoomLevel, gfx::PictureSize p) {
  double factor = 1 + 0.25 * ZoomLevel;
  // Level 2 gives 1.5 and level -3 gives 0.25; from -4 down the factor would be zero or negative,
  // so it becomes 0.1.
  if (factor <= 0) factor = 0.1;
  return {TruncToInt(p.width * factor), TruncToInt(p.height * factor)};
}

gfx::PictureSize Fitted(gfx::PictureSize s, gfx::PictureSize p) {
  const double W = s.width, H = s.height, w = p.width, h = p.height;
  // The larger relative excess decides which side binds: 2000x1000 on 1000x800 gives rx 1 and ry
  // 0.25, so the result is 1000x500.
  const double rx = (w - W) / W;
  const double ry = (h - H) / H;
  if (rx > ry) return {s.width, TruncToInt(h / (w / W))};
  return {TruncToInt(w / (h / H)), s.height};
}

}  // namespace

bool TilesPicture(int SizeMode, gfx::PictureSize picture) {
  return SizeMode == 4 && (picture.height < 250 || picture.width < 250);
}

gfx::PictureSize ScaledSize(const PresentationSettings& settings, gfx::PictureSize surface,
                            gfx::PictureSize picture) {
  const int mode = settings.SizeMode == 4 ? 2 : settings.SizeMode;
  gfx::PictureSize size = picture;
  if (settings.SizeMode != 4 && settings.ZoomLevel != 0) size = Zoomed(settings.ZoomLevel, size);
  if (mode == 2 || (mode == 0 && (size.width > surface.width || size.height > surface.height))) {
    size = Fitted(surface, size);
  }
  if (mode == 3) size = surface;
  return size;
}

gfx::PictureSize ShownSize(const PresentationSettings& settings, gfx::PictureSize surface,
                           gfx::PictureSize full) {
  if (!settings.PrepareOnLoad || TilesPicture(settings.SizeMode, full)) return full;
  return ScaledSize(settings, surface, full);
}

}  // namespace show
