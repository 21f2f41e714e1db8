// Eight pixels at a time, both coordinates rounded by the vector conversion (nearest, ties to
// even, as lrint). Where the eight sources lie side by side in one row (small angles) they move
// as one block, where they form two such pieces as a blend of two blocks, and otherwise with a
// gather of four bytes each. The source lines the next destination row will read are
// prefetched: at small angles a row reads from many source rows, too many streams for the
// hardware to foresee.
#include <immintrin.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "transitions/rotated_run.h"

namespace transitions {
namespace {

// Eight sums rounded to 32-bit integers.
__attribute__((target("avx2"))) inline __m256i Rounded(__m256d lo, __m256d hi) {
  return _mm256_set_m128i(_mm256_cvtpd_epi32(hi), _mm256_cvtpd_epi32(lo));
}

// Eight pixels, 24 bytes, in two registers.
struct Block {
  __m128i lo, hi;
};

__attribute__((target("avx2"))) inline Block Load24(const std::uint8_t* p) {
  return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 16))};
}

__attribute__((target("avx2"))) inline void Store24(std::uint8_t* p, Block b) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), b.lo);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 16), b.hi);
}

// 24 bytes of 0xFF then 24 of 0: from byte 24 - n on, a mask of the first n bytes of a block.
alignas(16) constexpr std::uint8_t kLeading[48] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

}  // namespace

__attribute__((target("avx2"))) int CopyRotatedRunAvx2(const gfx::Bitmap& image, int cx, int cy,
                                                      const RotatedRun& run, std::uint8_t* out) {
  const std::ptrdiff_t stride = image.Stride();
  const std::size_t size = image.SizeInBytes();
  // Offsets are worked out as 32-bit numbers.
  if (size >= static_cast<std::size_t>(std::numeric_limits<int>::max())) return 0;
  // The gather reads four bytes a pixel, one past it; only the picture's last pixel, where the
  // rows carry no padding, has nothing after it. Offsets grow along a run, so such pixels are
  // at its end and left to the caller.
  auto offset = [&](int i) {
    const long u = cx + std::lrint(run.along_u[i] - run.row_u);
    const long v = cy + std::lrint(run.along_v[i] + run.row_v);
    return static_cast<std::size_t>(v * stride + u * 3);
  };
  int n = run.count;
  while (n > 0 && offset(n - 1) + 4 > size) --n;
  if (n < 8) return 0;

  const __m256d row_u = _mm256_set1_pd(run.row_u), row_v = _mm256_set1_pd(run.row_v);
  const __m256i stride8 = _mm256_set1_epi32(static_cast<int>(stride));
  const __m256i base8 = _mm256_set1_epi32(static_cast<int>(cy * stride + cx * 3));
  const __m256i next_row8 = _mm256_set1_epi32(static_cast<int>(std::lrint(stride * run.next_v + 3 * run.next_u)));
  const std::uint8_t* pixels = image.Data();
  const __m256i ramp = _mm256_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21);
  const __m256i back = _mm256_setr_epi32(21, 18, 15, 12, 9, 6, 3, 0);
  const __m256i lane0 = _mm256_setzero_si256(), lane7 = _mm256_set1_epi32(7);
  // Each lane's three pixel bytes to its bottom twelve, then the two lanes' twelve together.
  const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                        0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  const __m256i join = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
  // The last eight overlap the ones before where the run is not a multiple of eight: the
  // pixels written twice get the same bytes.
  for (int start = 0; start < n; start += 8) {
    const int i = start + 8 <= n ? start : n - 8;
    std::uint8_t* to = out + i * 3;
    const __m256i u = Rounded(_mm256_sub_pd(_mm256_loadu_pd(run.along_u + i), row_u),
                              _mm256_sub_pd(_mm256_loadu_pd(run.along_u + i + 4), row_u));
    const __m256i v = Rounded(_mm256_add_pd(_mm256_loadu_pd(run.along_v + i), row_v),
                              _mm256_add_pd(_mm256_loadu_pd(run.along_v + i + 4), row_v));
    const __m256i u3 = _mm256_add_epi32(_mm256_add_epi32(u, u), u);
    const __m256i at = _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(v, stride8), u3), base8);
    alignas(32) int ahead[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(ahead), _mm256_add_epi32(at, next_row8));
    for (int k : {0, 4, 7})
      _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<std::intptr_t>(pixels) + ahead[k]), _MM_HINT_T0);
    // Lanes that continue the first pixel's source, and lanes that lead up to the last one's.
    const __m256i first = _mm256_permutevar8x32_epi32(at, lane0);
    const __m256i last = _mm256_permutevar8x32_epi32(at, lane7);
    const int from_first = _mm256_movemask_ps(
        _mm256_castsi256_ps(_mm256_cmpeq_epi32(at, _mm256_add_epi32(first, ramp))));
    const std::size_t o0 = static_cast<std::uint32_t>(_mm256_cvtsi256_si32(at));
    if (from_first == 0xFF) {
      Store24(to, Load24(pixels + o0));
      continue;
    }
    const int to_last = _mm256_movemask_ps(
        _mm256_castsi256_ps(_mm256_cmpeq_epi32(at, _mm256_sub_epi32(last, back))));
    const int k = __builtin_ctz(~from_first);  // the first lane that does not continue
    const std::size_t o7 = static_cast<std::uint32_t>(_mm256_extract_epi32(at, 7));
    if ((to_last | ((1 << k) - 1)) == 0xFF && o7 >= 21 && o0 + 24 <= size) {
      const Block a = Load24(pixels + o0), b = Load24(pixels + o7 - 21);
      const __m128i mlo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLeading + 24 - 3 * k));
      const __m128i mhi = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kLeading + 40 - 3 * k));
      Store24(to, {_mm_blendv_epi8(b.lo, a.lo, mlo), _mm_blendv_epi8(b.hi, a.hi, mhi)});
      continue;
    }
    const __m256i bgrx = _mm256_i32gather_epi32(reinterpret_cast<const int*>(pixels), at, 1);
    const __m256i bgr = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(bgrx, pack), join);
    Store24(to, {_mm256_castsi256_si128(bgr), _mm256_extracti128_si256(bgr, 1)});
  }
  return n;
}

}  // namespace transitions
