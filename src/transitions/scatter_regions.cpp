#include <algorithm>
#include <utility>
#include <vector>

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
  const bool from_far = style == 123 || style == 125;  // from the right or the bottom
  // Piece 0 covers lo..hi along the moving axis from the edge back, piece i (1..count) the i-th
  // step of f beyond it; each is laid across the band t..t+f.
  auto piece = [&](int i) -> std::pair<int, int> {
    if (i == 0) return from_far ? std::pair{len - ext, len} : std::pair{0, ext};
    return from_far ? std::pair{len - ext - f * i, len - ext - f * i + f} : std::pair{ext + f * i - f, ext + f * i};
  };
  if (across_rows) {
    TComplexRegion builder;
    auto add = [&](int i, int t) {
      const auto [lo, hi] = piece(i);
      builder.AddRect(lo, t, hi, t + f);
    };
    for (int t = 0; t < other; t += f / 2) {
      add(0, t);
      for (int i = count; i >= 1; --i) {
        const int r = Random(i);
        if (i <= threshold ? r <= 1 : r == 0) add(i, t);
      }
    }
    return builder.CreateRegion();
  }
  // Moving up or down, every piece is a band of rows of its own, and a band's spans are the
  // columns t..t+f of the steps that drew it, met in order: the region is written band by
  // band, with no rectangles to sort and merge.
  if (other <= 0) return std::nullopt;
  std::vector<std::vector<gfx::Region::Span>> spans(static_cast<std::size_t>(count) + 1);
  auto add = [&](int i, int t) {
    auto& row = spans[static_cast<std::size_t>(i)];
    if (!row.empty() && t <= row.back().right) {
      row.back().right = std::max(row.back().right, t + f);
    } else {
      row.push_back({t, t + f});
    }
  };
  for (int t = 0; t < other; t += f / 2) {
    add(0, t);
    for (int i = count; i >= 1; --i) {
      const int r = Random(i);
      if (i <= threshold ? r <= 1 : r == 0) add(i, t);
    }
  }
  gfx::Region::RowWriter writer;
  auto write = [&](int i) {
    const auto [lo, hi] = piece(i);
    writer.AddRows(lo, hi, spans[static_cast<std::size_t>(i)]);
  };
  // Top to bottom: from the bottom, the farthest speckles first and the edge's piece last.
  if (!from_far) write(0);
  for (int k = 1; k <= count; ++k) write(from_far ? count + 1 - k : k);
  if (from_far) write(0);
  return writer.Finish();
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
