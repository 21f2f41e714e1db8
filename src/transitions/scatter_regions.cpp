#include <algorithm>

#include "platform/random.h"
#include "transitions/builtin_regions.h"
#include "transitions/complex_region.h"

namespace transitions {

using platform::random::Random;

std::optional<gfx::Region> SpeckleBands(int style, const Extents& e) {
  const bool across_rows = style == 123 || style == 124;  // the edge moves left or right
  const int len = across_rows ? e.w : e.h;
  const int ext = across_rows ? e.x : e.y;
  const int other = across_rows ? e.h : e.w;
  // Speckles fill a zone before the edge and thin out with distance from it.
  const int zone = ext < len ? len / 10 : 0;
  const int f = std::max(zone / 20, 2);
  const int count = zone / f;
  const int threshold = (3 * zone / f) / 4;
  TComplexRegion builder;
  // add(lo, hi, t): a piece covering lo..hi along the moving axis, band t..t+f across it.
  auto add = [&](int lo, int hi, int t) {
    if (across_rows) builder.AddRect(lo, t, hi, t + f);
    else builder.AddRect(t, lo, t + f, hi);
  };
  const bool from_far = style == 123 || style == 125;  // from the right or the bottom
  for (int t = 0; t < other; t += f / 2) {
    if (from_far) add(len - ext, len, t);
    else add(0, ext, t);
    for (int i = count; i >= 1; --i) {
      const int r = Random(i);
      if (!(i <= threshold ? r <= 1 : r == 0)) continue;
      if (from_far) add(len - ext - f * i, len - ext - f * i + f, t);
      else add(ext + f * i - f, ext + f * i, t);
    }
  }
  return builder.CreateRegion();
}

std::optional<gfx::Region> BuiltinRandomSquares(const Extents& e) {
  const int d = std::max(e.progress / 10 + std::min(e.w, e.h) / 50, 1);
  TComplexRegion builder;
  for (int x = 0; x < e.w; x += d)
    for (int y = 0; y < e.h; y += d)
      if (Random(100) < e.progress) builder.AddRect(x - d, y - d, x + d, y + d);
  return builder.CreateRegion();
}

}  // namespace transitions
