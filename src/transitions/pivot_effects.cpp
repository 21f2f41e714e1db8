#include <algorithm>
#include <cmath>
#include <cstring>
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
    int x0 = std::max(0, static_cast<int>(std::floor(lo)));
    int x1 = std::min(w, static_cast<int>(std::ceil(hi)) + 1);
    // Rounding a linear function keeps it monotonic, so the columns whose source lies inside
    // form one run: trim the slack at both ends, then copy the run without checks.
    auto source = [&](int x, int& u, int& v) {
      const double dx = x - cx;
      // lrint rounds to nearest, ties to even, in one instruction.
      u = cx + static_cast<int>(std::lrint(dx * c - dy * s));
      v = cy + static_cast<int>(std::lrint(dx * s + dy * c));
      return u >= 0 && u < w && v >= 0 && v < h;
    };
    int u = 0, v = 0;
    while (x0 < x1 && !source(x0, u, v)) ++x0;
    while (x1 > x0 && !source(x1 - 1, u, v)) --x1;
    if (x0 >= x1) continue;
    // Along the run u and v grow by c and s (both below 1) per column, so each steps by 0 or
    // 1: follow them with their rounding remainders instead of rounding every pixel.
    source(x0, u, v);
    const double dx0 = x0 - cx;
    double eu = (dx0 * c - dy * s) - (u - cx);  // remainder within [-0.5, 0.5]
    double ev = (dx0 * s + dy * c) - (v - cy);
    const std::ptrdiff_t stride = image.Stride();
    const std::uint8_t* in = image.Row(v) + u * 3;
    std::uint8_t* p = out + x0 * 3;
    for (int x = x0; x < x1 - 1; ++x, p += 3) {
      // Four-byte move where it stays inside the source row's pixels; the spare byte lands on
      // the next pixel of the run, which is written right after.
      if (u < w - 1) {
        std::memcpy(p, in, 4);
      } else {
        std::memcpy(p, in, 3);
      }
      // The guards keep a remainder that drifted past a tie from leaving the picture.
      eu += c;
      if (eu > 0.5 && u < w - 1) {
        eu -= 1;
        ++u;
        in += 3;
      }
      ev += s;
      if (ev > 0.5 && v < h - 1) {
        ev -= 1;
        ++v;
        in += stride;
      }
    }
    source(x1 - 1, u, v);
    std::memcpy(p, image.Row(v) + u * 3, 3);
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
