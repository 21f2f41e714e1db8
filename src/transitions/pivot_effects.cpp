#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

#include "gfx/changed_area.h"
#include "transitions/catalog.h"
#include "transitions/pixel_effects.h"
#include "transitions/rotated_run.h"
#include "transitions/vector_code.h"

namespace transitions {
namespace {

// Columns drawn together over all rows before the next ones: a destination row reads from as
// many source rows as it has columns near a right angle, and fewer at a time keep the pages
// they lie on within the processor's reach.
constexpr int kStripe = 512;

// The tables of a frame, kept for the next: fresh memory every frame costs page faults, a large
// share of a frame where little of the new picture shows.
struct PivotTables {
  std::vector<double> along_u, along_v;
  RotationColumns columns;
  std::vector<std::pair<int, int>> runs;  // per row, the columns taking the new picture
  std::vector<RotationRow> fixed_rows;
};

}  // namespace

void Pivot(int style, gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap& image, int progress,
           RevealHistory* history) {
  const int w = screen.Width(), h = screen.Height();
  const double theta = (100 - progress) * std::numbers::pi / 200;
  const double c = std::cos(theta), s = std::sin(theta);
  const int cx = (style == 119 || style == 120) ? -1 : w;
  const int cy = (style == 119 || style == 121) ? -1 : h;
  // The source column is cx + round(dx * c - dy * s) and the row cy + round(dx * s + dy * c).
  // The products with dx are the same in every row: worked out once per column.
  thread_local PivotTables tables;
  std::vector<double>& along_u = tables.along_u;
  std::vector<double>& along_v = tables.along_v;
  along_u.resize(static_cast<std::size_t>(w));
  along_v.resize(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x) {
    const double dx = x - cx;
    along_u[x] = dx * c;
    along_v[x] = dx * s;
  }
  const bool in_place = &old == &screen;
  // Where the frame before left the old picture, it need not be copied again.
  const std::vector<std::pair<int, int>>* before =
      history && history->before.pivot_spans && history->before.pivot_spans->size() == static_cast<std::size_t>(h)
          ? &*history->before.pivot_spans
          : nullptr;
  // The fixed-point form needs AVX2; without it every pixel is rounded as it stands.
  RotationColumns& columns = tables.columns;
  columns.usable = false;
  if (UseAvx2()) MakeRotationColumns(along_u, along_v, image.Stride(), image.SizeInBytes(), columns);
  std::vector<std::pair<int, int>>& runs = tables.runs;
  std::vector<RotationRow>& fixed_rows = tables.fixed_rows;
  runs.resize(static_cast<std::size_t>(h));
  fixed_rows.resize(columns.usable ? static_cast<std::size_t>(h) : 0);
  for (int y = 0; y < h; ++y) {
    const double dy = y - cy;
    const double row_u = dy * s, row_v = dy * c;
    // u and v are linear in x; the columns whose source lies inside the picture form one run,
    // found with a pixel of slack on each side and then checked exactly.
    const double u0 = cx - cx * c - row_u, v0 = cy - cx * s + row_v;  // at x = 0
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
    // Rounding keeps both coordinates monotonic in x (c and s are not negative), so the
    // columns whose source lies inside form one run: trim the slack at both ends.
    auto inside = [&](int x) {
      const long u = cx + std::lrint(along_u[x] - row_u);
      const long v = cy + std::lrint(along_v[x] + row_v);
      return u >= 0 && u < w && v >= 0 && v < h;
    };
    while (x0 < x1 && !inside(x0)) ++x0;
    while (x1 > x0 && !inside(x1 - 1)) --x1;
    if (x0 >= x1) x0 = x1 = w;
    std::uint8_t* out = screen.Row(y);
    if (!in_place) {
      // The old picture where the new one does not reach, unless it is still there.
      const std::pair<int, int> drawn = before ? (*before)[y] : std::pair{0, w};
      const std::uint8_t* kept = old.Row(y);
      auto restore = [&](int from, int to) {
        from = std::max(from, drawn.first);
        to = std::min(to, drawn.second);
        if (from < to) std::memcpy(out + from * 3, kept + from * 3, static_cast<std::size_t>(to - from) * 3);
      };
      restore(0, x0);
      restore(x1, w);
    }
    runs[y] = {x0, x1};
    if (columns.usable && x0 < x1) fixed_rows[y] = MakeRotationRow(row_u, row_v, cx, cy, image.Stride());
  }
  const auto copy_fixed = UseAvx512() ? CopyRotatedRunFixedAvx512 : CopyRotatedRunFixedAvx2;
  for (int from = 0; from < w; from += kStripe)
    for (int y = 0; y < h; ++y) {
      int x0 = std::max(runs[y].first, from);
      const int x1 = std::min(runs[y].second, from + kStripe);
      if (x0 >= x1) continue;
      const double dy = y - cy;
      const double row_u = dy * s, row_v = dy * c;
      std::uint8_t* out = screen.Row(y);
      if (columns.usable)
        x0 += copy_fixed(image, columns, fixed_rows[y], x0, x1 - x0, out + x0 * 3);
      CopyRotatedRun(image, cx, cy, {along_u.data() + x0, along_v.data() + x0, row_u, row_v, x1 - x0},
                     out + x0 * 3);
    }
  if (history && !in_place) {
    if (before) {
      // What changed: the new picture where it shows now, and the old one where it came back.
      gfx::ChangedArea changed(w, h);
      for (int y = 0; y < h; ++y) {
        const auto [a0, a1] = runs[y];
        const auto [b0, b1] = (*before)[y];
        if (a0 >= a1) {
          changed.Add(y, y + 1, b0, b1);
        } else {
          changed.Add(y, y + 1, b0 < b1 ? std::min(a0, b0) : a0, b0 < b1 ? std::max(a1, b1) : a1);
        }
      }
      history->changed = changed.Rects();
    }
    history->after.pivot_spans = runs;
  }
}

bool IsPixelEffect(int style) {
  const auto family = FamilyOf(style);
  return family == EffectFamily::kFade || family == EffectFamily::kPivot;
}

void DrawPixelEffect(int style, gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap& image,
                     const Extents& e, RevealHistory* history) {
  if (FamilyOf(style) == EffectFamily::kFade) {
    Fade(screen, old, image, e.progress);
  } else {
    Pivot(style, screen, old, image, e.progress, history);
  }
}

}  // namespace transitions
