#include "show/native_frame.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/rect_ops.h"

namespace show::native_frame {
namespace {

gfx::Rect Bounds(const QImage& frame) { return {0, 0, frame.width(), frame.height()}; }

std::uint32_t* Line(QImage& frame, int y) { return reinterpret_cast<std::uint32_t*>(frame.scanLine(y)); }

std::uint32_t Native(const std::uint8_t* bgr) {
  return 0xFF000000u | (std::uint32_t{bgr[2]} << 16) | (std::uint32_t{bgr[1]} << 8) | bgr[0];
}

// Source index of every destination index from..to-1 for a destination run [dstart, dstart +
// dlen) sampling [sstart, sstart + slen) at pixel centres; -1 where the source lies outside
// 0..limit-1.
std::vector<int> Samples(int from, int to, int dstart, int dlen, int sstart, int slen, int limit) {
  std::vector<int> out(static_cast<std::size_t>(std::max(0, to - from)));
  for (int v = from; v < to; ++v) {
    const std::int64_t i = v - dstart;
    const int u = sstart + static_cast<int>((2 * i + 1) * slen / (2 * std::int64_t(dlen)));
    out[static_cast<std::size_t>(v - from)] = (u >= 0 && u < limit) ? u : -1;
  }
  return out;
}

// Widens the rows of one 24-bit run into native pixels.
void Widen(std::uint32_t* out, const std::uint8_t* in, int n) {
  for (int i = 0; i < n; ++i, in += 3) out[i] = Native(in);
}

}  // namespace

void Fill(QImage& frame, const gfx::Rect& clip, std::uint32_t color) {
  const gfx::Rect c = gfx::Intersect(clip, Bounds(frame));
  if (c.Empty()) return;
  const std::uint32_t v = 0xFF000000u | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
  for (int y = c.top; y < c.bottom; ++y) std::fill_n(Line(frame, y) + c.left, c.Width(), v);
}

void Draw(QImage& frame, const gfx::Rect& clip, int x, int y, const gfx::Bitmap& src) {
  const gfx::Rect to =
      gfx::Intersect(gfx::Intersect(clip, Bounds(frame)), {x, y, x + src.Width(), y + src.Height()});
  if (to.Empty()) return;
  for (int row = to.top; row < to.bottom; ++row)
    Widen(Line(frame, row) + to.left, src.Row(row - y) + (to.left - x) * 3, to.Width());
}

void Stretch(QImage& frame, const gfx::Rect& clip, const gfx::Rect& d, const gfx::Bitmap& src,
             const gfx::Rect& s) {
  if (d.Empty() || s.Empty()) return;
  if (d.Width() == s.Width() && d.Height() == s.Height()) {
    // One to one: only the part of s inside src has anything to show.
    const gfx::Rect inside = gfx::Intersect(s, src.Bounds());
    const gfx::Rect shown = gfx::Offset(inside, d.left - s.left, d.top - s.top);
    Draw(frame, gfx::Intersect(clip, shown), d.left - s.left, d.top - s.top, src);
    return;
  }
  const gfx::Rect vis = gfx::Intersect(gfx::Intersect(clip, Bounds(frame)), d);
  if (vis.Empty()) return;
  const auto cols = Samples(vis.left, vis.right, d.left, d.Width(), s.left, s.Width(), src.Width());
  const auto rows = Samples(vis.top, vis.bottom, d.top, d.Height(), s.top, s.Height(), src.Height());
  for (int y = vis.top; y < vis.bottom; ++y) {
    const int v = rows[static_cast<std::size_t>(y - vis.top)];
    if (v < 0) continue;
    std::uint32_t* out = Line(frame, y) + vis.left;
    if (y > vis.top && rows[static_cast<std::size_t>(y - vis.top - 1)] == v) {
      // The row above came from the same source row; pixels left alone stay alone there too.
      const std::uint32_t* above = Line(frame, y - 1) + vis.left;
      for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i] >= 0) out[i] = above[i];
      continue;
    }
    const std::uint8_t* in = src.Row(v);
    for (std::size_t i = 0; i < cols.size(); ++i)
      if (cols[i] >= 0) out[i] = Native(in + cols[i] * 3);
  }
}

void StretchOut(gfx::Bitmap& dst, const QImage& frame, const gfx::Rect& s) {
  if (dst.Empty() || s.Empty()) return;
  const auto cols = Samples(0, dst.Width(), 0, dst.Width(), s.left, s.Width(), frame.width());
  const auto rows = Samples(0, dst.Height(), 0, dst.Height(), s.top, s.Height(), frame.height());
  for (int y = 0; y < dst.Height(); ++y) {
    const int v = rows[static_cast<std::size_t>(y)];
    if (v < 0) continue;
    const auto* in = reinterpret_cast<const std::uint32_t*>(frame.constScanLine(v));
    std::uint8_t* out = dst.Row(y);
    for (int x = 0; x < dst.Width(); ++x, out += 3) {
      const int u = cols[static_cast<std::size_t>(x)];
      if (u < 0) continue;
      const std::uint32_t p = in[u];
      out[0] = p & 0xFF;
      out[1] = (p >> 8) & 0xFF;
      out[2] = (p >> 16) & 0xFF;
    }
  }
}

}  // namespace show::native_frame
