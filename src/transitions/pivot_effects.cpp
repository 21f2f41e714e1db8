#include <algorithm>
#include <cmath>
#include <numbers>

#include "transitions/pixel_effects.h"

namespace transitions {

void Pivot(int style, gfx::Bitmap& screen, const gfx::Bitmap& image, int progress) {
  const int w = screen.Width(), h = screen.Height();
  const double theta = (100 - progress) * std::numbers::pi / 200;
  const double c = std::cos(theta), s = std::sin(theta);
  const int cx = (style == 119 || style == 120) ? -1 : w;
  const int cy = (style == 119 || style == 121) ? -1 : h;
  for (int y = 0; y < h; ++y) {
    const double dy = y - cy;
    std::uint8_t* out = screen.Row(y);
    // u and v are linear in x; the columns whose source lies inside the picture form one run,
    // found with a pixel of slack on each side and then checked exactly.
    const double u0 = cx - cx * c - dy * s, v0 = cy - cx * s + dy * c;  // at x = 0
    double lo = 0, hi = w;
    auto limit = [&](double base, double slope, int size) {
      if (slope > 1e-12) {
        lo = std::max(lo, (-1.0 - base) / slope);
        hi = std::min(hi, (size + 1.0 - base) / slope);
      } else if (slope < -1e-12) {
        lo = std::max(lo, (size + 1.0 - base) / slope);
        hi = std::min(hi, (-1.0 - base) / slope);
      } else if (base < -1.0 || base > size + 1.0) {
        hi = lo;
      }
    };
    limit(u0, c, w);
    limit(v0, s, h);
    const int x0 = std::max(0, static_cast<int>(std::floor(lo)));
    const int x1 = std::min(w, static_cast<int>(std::ceil(hi)) + 1);
    for (int x = x0; x < x1; ++x) {
      const double dx = x - cx;
      // lrint rounds to nearest, ties to even, in one instruction.
      const int u = cx + static_cast<int>(std::lrint(dx * c - dy * s));
      const int v = cy + static_cast<int>(std::lrint(dx * s + dy * c));
      if (u < 0 || u >= w || v < 0 || v >= h) continue;
      const std::uint8_t* in = image.Row(v) + u * 3;
      std::uint8_t* p = out + x * 3;
      p[0] = in[0];
      p[1] = in[1];
      p[2] = in[2];
    }
  }
}

bool IsPixelEffect(int style) { return style >= 118 && style <= 122; }

void DrawPixelEffect(int style, gfx::Bitmap& screen, const gfx::Bitmap& image, const Extents& e) {
  if (style == 118) {
    Fade(screen, image, e.progress);
  } else {
    Pivot(style, screen, image, e.progress);
  }
}

}  // namespace transitions
