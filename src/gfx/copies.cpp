#include "gfx/copies.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gfx/rect_ops.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORVANE_HAVE_SHUFFLE 1
#endif

namespace gfx {
namespace {

// A row gathered from source columns a few pixels at a time, the same number in every group:
// each group's pixels lie within kWindow bytes of the source row from base, and mask picks their
// bytes from there.
template <int kWindow>
struct ShuffleGroup {
  std::uint32_t base;
  alignas(kWindow) std::uint8_t mask[kWindow];
};

template <int kWindow>
struct ShufflePlan {
  std::vector<ShuffleGroup<kWindow>> groups;
  int per_group = 0;     // pixels
  std::size_t covered = 0;  // leading columns the groups take; the plain loop takes the rest
};

// Groups for every column but the last few, as many pixels to a group as fit one window of the
// source row everywhere along it, at most as many as one window holds written out (for 16
// bytes: five for enlargements, four or three for slight squeezes, two up to a squeeze by
// about four; beyond that single moves are cheaper). One count for all keeps each
// group's place in the row fixed, not read from the plan. A group reads kWindow bytes from base
// and writes kWindow bytes at its first pixel, the bytes past its own pixels landing on the next
// ones, which are written after: both stay inside the rows' pixels.
template <int kWindow>
ShufflePlan<kWindow> PlanShuffle(const std::vector<int>& cols, int source_width) {
  ShufflePlan<kWindow> plan;
  const int n = static_cast<int>(cols.size());
  const int row_bytes = source_width * 3;
  if (row_bytes < kWindow) return plan;
  // Pixels after a group's first that its write may reach.
  constexpr int kReach = (kWindow + 2) / 3;
  // A group's window covers bytes base .. base + kWindow - 1: from its lowest column, or as near
  // as the row's end allows.
  auto base_for = [&](int lo) { return std::min(lo * 3, row_bytes - kWindow); };
  auto window = [&](int k, int per, int& base) {
    int lo = cols[k], hi = cols[k];
    for (int i = 1; i < per; ++i) lo = std::min(lo, cols[k + i]), hi = std::max(hi, cols[k + i]);
    base = base_for(lo);
    return hi * 3 + 2 - base <= kWindow - 1;
  };
  for (int per = kWindow / 3; per >= 2 && plan.groups.empty(); --per) {
    int base = 0, k = 0;
    for (; k + kReach <= n; k += per) {
      if (!window(k, per, base)) break;
      ShuffleGroup<kWindow> g{static_cast<std::uint32_t>(base), {}};
      for (int i = 0; i < per; ++i)
        for (int b = 0; b < 3; ++b) g.mask[i * 3 + b] = static_cast<std::uint8_t>(cols[k + i] * 3 + b - base);
      for (int b = per * 3; b < kWindow; ++b) g.mask[b] = 0x80;
      plan.groups.push_back(g);
    }
    if (k + kReach <= n) {
      plan.groups.clear();  // some group did not fit: fewer to a group
      continue;
    }
    plan.per_group = per;
    plan.covered = plan.groups.size() * static_cast<std::size_t>(per);
  }
  return plan;
}

#ifdef ORVANE_HAVE_SHUFFLE
__attribute__((target("ssse3"))) void GatherShuffled(std::uint8_t* p, const std::uint8_t* srow,
                                                     const ShufflePlan<16>& plan) {
  const std::size_t step = static_cast<std::size_t>(plan.per_group) * 3;
  for (const ShuffleGroup<16>& g : plan.groups) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(srow + g.base));
    const __m128i mask = _mm_load_si128(reinterpret_cast<const __m128i*>(g.mask));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_shuffle_epi8(in, mask));
    p += step;
  }
}

// The same with one byte permute across 64 bytes, up to twenty-one pixels a group.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void GatherPermuted(std::uint8_t* p, const std::uint8_t* srow,
                                                                        const ShufflePlan<64>& plan) {
  const std::size_t step = static_cast<std::size_t>(plan.per_group) * 3;
  for (const ShuffleGroup<64>& g : plan.groups) {
    const __m512i in = _mm512_loadu_si512(srow + g.base);
    const __m512i mask = _mm512_load_si512(g.mask);
    _mm512_storeu_si512(p, _mm512_maskz_permutexvar_epi8(~__mmask64{0}, mask, in));
    p += step;
  }
}

enum class Shuffles { kNone, kSsse3, kBytePermute };

// The widest form the processor has. ORVANE_PLAIN_PIXELS keeps the portable code and
// ORVANE_NO_AVX512 the 16-byte shuffles, so that every form can be checked against the same
// frames.
Shuffles Available() {
  static const Shuffles level = [] {
    if (std::getenv("ORVANE_PLAIN_PIXELS") || !__builtin_cpu_supports("ssse3")) return Shuffles::kNone;
    if (!std::getenv("ORVANE_NO_AVX512") && __builtin_cpu_supports("avx512vbmi") &&
        __builtin_cpu_supports("avx512bw"))
      return Shuffles::kBytePermute;
    return Shuffles::kSsse3;
  }();
  return level;
}
#else
enum class Shuffles { kNone, kSsse3, kBytePermute };
Shuffles Available() { return Shuffles::kNone; }
void GatherShuffled(std::uint8_t*, const std::uint8_t*, const ShufflePlan<16>&) {}
void GatherPermuted(std::uint8_t*, const std::uint8_t*, const ShufflePlan<64>&) {}
#endif

}  // namespace

void FillRect(Bitmap& dst, const Rect& r, std::uint32_t color) {
  const Rect c = Intersect(r, dst.Bounds());
  if (c.Empty()) return;
  const std::uint8_t red = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  // The first row pixel by pixel, the others copied from it.
  const std::size_t bytes = static_cast<std::size_t>(c.Width()) * 3;
  std::uint8_t* first = dst.Row(c.top) + c.left * 3;
  for (std::uint8_t* p = first; p < first + bytes; p += 3) {
    p[0] = b;
    p[1] = g;
    p[2] = red;
  }
  for (int y = c.top + 1; y < c.bottom; ++y) std::memcpy(dst.Row(y) + c.left * 3, first, bytes);
}

void CopyRect(Bitmap& dst, int x, int y, const Bitmap& src, const Rect& s) {
  Rect from = Intersect(s, src.Bounds());
  if (from.Empty()) return;
  // Destination of the clipped source, then clip that to dst and shrink the source to match.
  Rect to = Offset(from, x - s.left, y - s.top);
  const Rect vis = Intersect(to, dst.Bounds());
  if (vis.Empty()) return;
  from = Offset(vis, from.left - to.left, from.top - to.top);
  const std::size_t bytes = static_cast<std::size_t>(vis.Width()) * 3;
  const bool same = &dst == &src;
  for (int i = 0; i < vis.Height(); ++i) {
    // Overlapping self-copies downwards must run bottom-up.
    const int row = (same && vis.top > from.top) ? vis.Height() - 1 - i : i;
    std::memmove(dst.Row(vis.top + row) + vis.left * 3, src.Row(from.top + row) + from.left * 3,
                 bytes);
  }
}

void StretchCopy(Bitmap& dst, const Rect& d, const Bitmap& src, const Rect& s, Mirror mirror) {
  if (d.Empty() || s.Empty()) return;
  const int dw = d.Width(), dh = d.Height(), sw = s.Width(), sh = s.Height();
  if (dw == sw && dh == sh && !mirror.horizontal && !mirror.vertical && &dst != &src) {
    CopyRect(dst, d.left, d.top, src, s);
    return;
  }
  const Rect vis = Intersect(d, dst.Bounds());
  if (vis.Empty()) return;
  // Source column and row of every visible destination column and row (pixel-centre sampling);
  // -1 marks a source outside src.
  auto map = [](int from, int to, int dstart, int dlen, int sstart, int slen, int limit,
                bool flip) {
    std::vector<int> out(static_cast<std::size_t>(to - from));
    for (int v = from; v < to; ++v) {
      std::int64_t i = v - dstart;
      if (flip) i = dlen - 1 - i;
      const int u = sstart + static_cast<int>((2 * i + 1) * slen / (2 * std::int64_t(dlen)));
      out[static_cast<std::size_t>(v - from)] = (u >= 0 && u < limit) ? u : -1;
    }
    return out;
  };
  const auto cols = map(vis.left, vis.right, d.left, dw, s.left, sw, src.Width(), mirror.horizontal);
  const auto rows = map(vis.top, vis.bottom, d.top, dh, s.top, sh, src.Height(), mirror.vertical);
  const bool whole_rows = std::find(cols.begin(), cols.end(), -1) == cols.end();

  // Reading from the bitmap being written needs a copy of the source rows first. When every
  // row reads only itself (a sideways squeeze), one saved row at a time is enough.
  const bool self = &dst == &src;
  bool row_by_row = self;
  for (std::size_t i = 0; row_by_row && i < rows.size(); ++i)
    row_by_row = rows[i] == vis.top + static_cast<int>(i);
  std::vector<std::uint8_t> line(row_by_row ? static_cast<std::size_t>(src.Width()) * 3 : 0);
  Bitmap scratch;
  int scratch_top = 0;
  if (self && !row_by_row) {
    int lo = src.Height(), hi = 0;
    for (int v : rows)
      if (v >= 0) lo = std::min(lo, v), hi = std::max(hi, v + 1);
    if (lo >= hi) return;
    scratch.Resize(src.Width(), hi - lo);
    CopyRect(scratch, 0, 0, src, {0, lo, src.Width(), hi});
    scratch_top = lo;
  }
  const Bitmap& from = self && !row_by_row ? scratch : src;
  // Columns that map one to one onto a contiguous source run copy as whole row pieces.
  bool straight = whole_rows;
  for (std::size_t i = 1; straight && i < cols.size(); ++i) straight = cols[i] == cols[0] + int(i);
  const std::size_t bytes = static_cast<std::size_t>(vis.Width()) * 3;
  // Byte offsets of the source columns, and how many leading columns may be read with four-byte
  // moves (all but the last source column), worked out once instead of per pixel.
  std::vector<std::uint32_t> offsets;
  std::size_t wide = 0;
  if (whole_rows && !straight) {
    offsets.reserve(cols.size());
    for (int u : cols) offsets.push_back(static_cast<std::uint32_t>(u) * 3);
    while (wide + 1 < cols.size() && cols[wide] < from.Width() - 1) ++wide;
  }
  const bool gather = whole_rows && !straight;
  const Shuffles shuffles = gather ? Available() : Shuffles::kNone;
  const ShufflePlan<16> shuffle =
      shuffles == Shuffles::kSsse3 ? PlanShuffle<16>(cols, from.Width()) : ShufflePlan<16>{};
  const ShufflePlan<64> permute =
      shuffles == Shuffles::kBytePermute ? PlanShuffle<64>(cols, from.Width()) : ShufflePlan<64>{};
  const std::size_t shuffled = shuffle.covered + permute.covered;
  for (int y = vis.top; y < vis.bottom; ++y) {
    const int v = rows[static_cast<std::size_t>(y - vis.top)];
    if (v < 0) continue;
    std::uint8_t* p = dst.Row(y) + vis.left * 3;
    if (whole_rows && y > vis.top && rows[static_cast<std::size_t>(y - vis.top - 1)] == v) {
      std::memcpy(p, dst.Row(y - 1) + vis.left * 3, bytes);
      continue;
    }
    const std::uint8_t* srow = from.Row(v - scratch_top);
    if (row_by_row) {
      std::memcpy(line.data(), srow, line.size());
      srow = line.data();
    }
    if (straight) {
      std::memcpy(p, srow + cols[0] * 3, bytes);
      continue;
    }
    if (whole_rows) {
      // Four-byte moves; the spare byte lands on the next pixel, which is written right after.
      // The last source column is read with three so as not to touch the row's padding.
      const std::size_t n = cols.size();
      const int last = from.Width() - 1;
      const std::uint32_t* off = offsets.data();
      if (shuffle.covered) GatherShuffled(p, srow, shuffle);
      if (permute.covered) GatherPermuted(p, srow, permute);
      p += shuffled * 3;
      for (std::size_t k = shuffled; k < wide; ++k, p += 3) std::memcpy(p, srow + off[k], 4);
      for (std::size_t k = std::max(wide, shuffled); k + 1 < n; ++k, p += 3) {
        const std::uint8_t* q = srow + cols[k] * 3;
        if (cols[k] < last) {
          std::memcpy(p, q, 4);
        } else {
          std::memcpy(p, q, 3);
        }
      }
      std::memcpy(p, srow + cols[n - 1] * 3, 3);
      continue;
    }
    for (int u : cols) {
      if (u >= 0) {
        const std::uint8_t* q = srow + u * 3;
        p[0] = q[0];
        p[1] = q[1];
        p[2] = q[2];
      }
      p += 3;
    }
  }
}

void CopyThrough(Bitmap& dst, const Bitmap& src, const Region& clip) {
  const int w = std::min(dst.Width(), src.Width());
  const int h = std::min(dst.Height(), src.Height());
  const auto& spans = clip.Spans();
  for (const auto& band : clip.Bands()) {
    const int top = std::max(band.top, 0), bottom = std::min(band.bottom, h);
    if (top >= bottom) continue;
    for (std::uint32_t i = band.first; i < band.last; ++i) {
      const int left = std::max(spans[i].left, 0), right = std::min(spans[i].right, w);
      if (left >= right) continue;
      const std::size_t off = static_cast<std::size_t>(left) * 3;
      const std::size_t bytes = static_cast<std::size_t>(right - left) * 3;
      for (int y = top; y < bottom; ++y) std::memcpy(dst.Row(y) + off, src.Row(y) + off, bytes);
    }
  }
}

}  // namespace gfx
