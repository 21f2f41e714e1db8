#include "transitions/compose_through.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "transitions/select_row.h"

namespace transitions {
namespace {

// Bands with more spans than this are drawn by a byte-wise select over a mask of the band
// rather than by one copy per span and row.
constexpr std::size_t kFewSpans = 6;

void CopyRows(gfx::Bitmap& screen, const gfx::Bitmap& from, int top, int bottom) {
  const std::size_t bytes = static_cast<std::size_t>(screen.Width()) * 3;
  for (int y = top; y < bottom; ++y) std::memcpy(screen.Row(y), from.Row(y), bytes);
}

// ComposeThrough, or with no image RestoreOutside.
void Compose(gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap* image, const gfx::Region& region) {
  const int w = screen.Width(), h = screen.Height();
  const auto& all_spans = region.Spans();
  std::vector<gfx::Region::Span> spans;
  std::vector<std::uint8_t> mask;  // 0 takes the new byte, 1 keeps the old one
  int y = 0;
  for (const auto& band : region.Bands()) {
    const int top = std::max(band.top, y), bottom = std::min(band.bottom, h);
    if (top >= bottom) continue;
    CopyRows(screen, old, y, top);
    y = bottom;
    spans.clear();
    for (std::uint32_t i = band.first; i < band.last; ++i) {
      const int left = std::max(all_spans[i].left, 0), right = std::min(all_spans[i].right, w);
      if (left < right) spans.push_back({left, right});
    }
    if (image && spans.size() > kFewSpans) {
      mask.assign(static_cast<std::size_t>(w) * 3, 1);
      for (const auto& s : spans) std::fill(mask.begin() + s.left * 3, mask.begin() + s.right * 3, 0);
      for (int row = top; row < bottom; ++row)
        SelectRow(screen.Row(row), old.Row(row), image->Row(row), mask.data(), w * 3, 1);
      continue;
    }
    for (int row = top; row < bottom; ++row) {
      std::uint8_t* out = screen.Row(row);
      const std::uint8_t* kept = old.Row(row);
      int x = 0;
      for (const auto& s : spans) {
        std::memcpy(out + x * 3, kept + x * 3, static_cast<std::size_t>(s.left - x) * 3);
        if (image)
          std::memcpy(out + s.left * 3, image->Row(row) + s.left * 3, static_cast<std::size_t>(s.right - s.left) * 3);
        x = s.right;
      }
      std::memcpy(out + x * 3, kept + x * 3, static_cast<std::size_t>(w - x) * 3);
    }
  }
  CopyRows(screen, old, y, h);
}

}  // namespace

void ComposeThrough(gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap& image,
                    const gfx::Region& region) {
  Compose(screen, old, &image, region);
}

void RestoreOutside(gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Region& region) {
  Compose(screen, old, nullptr, region);
}

}  // namespace transitions
