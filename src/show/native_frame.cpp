#include "show/native_frame.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gfx/rect_ops.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORVANE_HAVE_SHUFFLE 1
#endif

namespace show::native_frame {
namespace {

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

void WidenPlain(std::uint32_t* out, const std::uint8_t* in, int n) {
  for (int i = 0; i < n; ++i, in += 3) out[i] = Native(in);
}

void NarrowPlain(std::uint8_t* out, const std::uint32_t* in, int n) {
  for (int i = 0; i < n; ++i, out += 3) {
    out[0] = in[i] & 0xFF;
    out[1] = (in[i] >> 8) & 0xFF;
    out[2] = (in[i] >> 16) & 0xFF;
  }
}

#ifdef ORVANE_HAVE_SHUFFLE
// Sixteen pixels at a time: 48 bytes in, four shuffles of twelve bytes each into 64 bytes out.
__attribute__((target("ssse3"))) void WidenShuffled(std::uint32_t* out, const std::uint8_t* in, int n) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 16 <= n; i += 16, in += 48, out += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
    auto* o = reinterpret_cast<__m128i*>(out);
    _mm_storeu_si128(o, _mm_or_si128(_mm_shuffle_epi8(a, spread), opaque));
    _mm_storeu_si128(o + 1, _mm_or_si128(_mm_shuffle_epi8(_mm_alignr_epi8(b, a, 12), spread), opaque));
    _mm_storeu_si128(o + 2, _mm_or_si128(_mm_shuffle_epi8(_mm_alignr_epi8(c, b, 8), spread), opaque));
    _mm_storeu_si128(o + 3, _mm_or_si128(_mm_shuffle_epi8(_mm_srli_si128(c, 4), spread), opaque));
  }
  WidenPlain(out, in, n - i);
}

// The reverse: sixteen native pixels to 48 bytes, each four shuffled to twelve and the four
// results joined by byte shifts.
__attribute__((target("ssse3"))) void NarrowShuffled(std::uint8_t* out, const std::uint32_t* in, int n) {
  const __m128i pick = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  int i = 0;
  for (; i + 16 <= n; i += 16, in += 16, out += 48) {
    const auto* p = reinterpret_cast<const __m128i*>(in);
    const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(p), pick);
    const __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(p + 1), pick);
    const __m128i c = _mm_shuffle_epi8(_mm_loadu_si128(p + 2), pick);
    const __m128i d = _mm_shuffle_epi8(_mm_loadu_si128(p + 3), pick);
    auto* o = reinterpret_cast<__m128i*>(out);
    _mm_storeu_si128(o, _mm_or_si128(a, _mm_slli_si128(b, 12)));
    _mm_storeu_si128(o + 1, _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
    _mm_storeu_si128(o + 2, _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
  }
  NarrowPlain(out, in, n - i);
}

// ORVANE_PLAIN_PIXELS (set to anything) keeps the portable code, so that it can be checked too.
bool CanShuffle() {
  static const bool yes = __builtin_cpu_supports("ssse3") && !std::getenv("ORVANE_PLAIN_PIXELS");
  return yes;
}
#endif

// Widens one 24-bit run into native pixels.
void Widen(std::uint32_t* out, const std::uint8_t* in, int n) {
#ifdef ORVANE_HAVE_SHUFFLE
  if (CanShuffle()) return WidenShuffled(out, in, n);
#endif
  WidenPlain(out, in, n);
}

// Narrows a run of native pixels into 24-bit ones.
void Narrow(std::uint8_t* out, const std::uint32_t* in, int n) {
#ifdef ORVANE_HAVE_SHUFFLE
  if (CanShuffle()) return NarrowShuffled(out, in, n);
#endif
  NarrowPlain(out, in, n);
}

}  // namespace

void Fill(const Frame& frame, const gfx::Rect& clip, std::uint32_t color) {
  const gfx::Rect c = gfx::Intersect(clip, frame.area);
  if (c.Empty()) return;
  const std::uint32_t v = 0xFF000000u | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
  for (int y = c.top; y < c.bottom; ++y) std::fill_n(frame.At(c.left, y), c.Width(), v);
}

void Draw(const Frame& frame, const gfx::Rect& clip, int x, int y, const gfx::Bitmap& src) {
  const gfx::Rect to =
      gfx::Intersect(gfx::Intersect(clip, frame.area), {x, y, x + src.Width(), y + src.Height()});
  if (to.Empty()) return;
  for (int row = to.top; row < to.bottom; ++row)
    Widen(frame.At(to.left, row), src.Row(row - y) + (to.left - x) * 3, to.Width());
}

void Stretch(const Frame& frame, const gfx::Rect& clip, const gfx::Rect& d, const gfx::Bitmap& src,
             const gfx::Rect& s) {
  if (d.Empty() || s.Empty()) return;
  if (d.Width() == s.Width() && d.Height() == s.Height()) {
    // One to one: only the part of s inside src has anything to show.
    const gfx::Rect inside = gfx::Intersect(s, src.Bounds());
    const gfx::Rect shown = gfx::Offset(inside, d.left - s.left, d.top - s.top);
    Draw(frame, gfx::Intersect(clip, shown), d.left - s.left, d.top - s.top, src);
    return;
  }
  const gfx::Rect vis = gfx::Intersect(gfx::Intersect(clip, frame.area), d);
  if (vis.Empty()) return;
  const auto cols = Samples(vis.left, vis.right, d.left, d.Width(), s.left, s.Width(), src.Width());
  const auto rows = Samples(vis.top, vis.bottom, d.top, d.Height(), s.top, s.Height(), src.Height());
  for (int y = vis.top; y < vis.bottom; ++y) {
    const int v = rows[static_cast<std::size_t>(y - vis.top)];
    if (v < 0) continue;
    std::uint32_t* out = frame.At(vis.left, y);
    if (y > vis.top && rows[static_cast<std::size_t>(y - vis.top - 1)] == v) {
      // The row above came from the same source row; pixels left alone stay alone there too.
      const std::uint32_t* above = frame.At(vis.left, y - 1);
      for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i] >= 0) out[i] = above[i];
      continue;
    }
    const std::uint8_t* in = src.Row(v);
    for (std::size_t i = 0; i < cols.size(); ++i)
      if (cols[i] >= 0) out[i] = Native(in + cols[i] * 3);
  }
}

void StretchOut(gfx::Bitmap& dst, const Frame& frame, const gfx::Rect& s, const gfx::Rect& from) {
  const gfx::Rect f = gfx::Intersect(from, frame.area);
  if (dst.Empty() || s.Empty() || f.Empty()) return;
  // Sources outside f read as -1 and are skipped.
  auto cols = Samples(0, dst.Width(), 0, dst.Width(), s.left - f.left, s.Width(), f.Width());
  auto rows = Samples(0, dst.Height(), 0, dst.Height(), s.top - f.top, s.Height(), f.Height());
  // Samples never decrease, so the columns sampling f form one run.
  const auto first = std::find_if(cols.begin(), cols.end(), [](int u) { return u >= 0; });
  if (first == cols.end()) return;
  const auto last = std::find_if(first, cols.end(), [](int u) { return u < 0; });
  const int x0 = static_cast<int>(first - cols.begin()), x1 = static_cast<int>(last - cols.begin());
  // Unscaled, the run is one stretch of consecutive source pixels.
  const bool one_to_one = cols[static_cast<std::size_t>(x1 - 1)] - *first == x1 - 1 - x0;
  for (int y = 0; y < dst.Height(); ++y) {
    const int v = rows[static_cast<std::size_t>(y)];
    if (v < 0) continue;
    const std::uint32_t* in = frame.At(f.left, f.top + v);
    std::uint8_t* out = dst.Row(y) + x0 * 3;
    if (one_to_one) {
      Narrow(out, in + *first, x1 - x0);
      continue;
    }
    for (int x = x0; x < x1; ++x, out += 3) {
      const std::uint32_t p = in[cols[static_cast<std::size_t>(x)]];
      out[0] = p & 0xFF;
      out[1] = (p >> 8) & 0xFF;
      out[2] = (p >> 16) & 0xFF;
    }
  }
}

}  // namespace show::native_frame
