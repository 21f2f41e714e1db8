// The fixed-point form of a rotated run: eight source offsets from three column loads, two
// comparisons and a few additions, then one move per pixel. The source lines that the rows
// below will read are prefetched (see kPrefetchBack): a row reads from many source rows, more
// streams than the hardware foresees.
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "transitions/rotated_run.h"

namespace transitions {
namespace {

// Lanes whose fraction lies within kTieMargin of the tie, round the circle (all biased alike).
__attribute__((target("avx2"))) inline __m256i NearTie(__m256i fraction, __m256i tie) {
  const __m256i bias = _mm256_set1_epi32(static_cast<int>(0x80000000u));
  const __m256i from = _mm256_add_epi32(_mm256_sub_epi32(fraction, tie), _mm256_set1_epi32(static_cast<int>(kTieMargin)));
  const __m256i window = _mm256_set1_epi32(static_cast<int>((2 * kTieMargin + 1) ^ 0x80000000u));
  return _mm256_cmpgt_epi32(window, _mm256_xor_si256(from, bias));
}

}  // namespace

__attribute__((target("avx2"))) int CopyRotatedRunFixedAvx2(const gfx::Bitmap& image,
                                                           const RotationColumns& columns,
                                                           const RotationRow& row, int x0, int count,
                                                           std::uint8_t* out) {
  const std::ptrdiff_t stride = image.Stride();
  const std::size_t size = image.SizeInBytes();
  // Four-byte moves read one byte past a pixel: only the picture's last pixel, where rows carry
  // no padding, has nothing after it. Offsets grow along a run, so such pixels are at its end
  // and left to the caller.
  int n = count;
  while (n > 0 && SourceOffset(columns, row, stride, x0 + n - 1) + 4 > size) --n;
  if (n < 8) return 0;
  const std::uint8_t* pixels = image.Data();
  const __m256i start = _mm256_set1_epi32(row.start);
  const __m256i below_u = _mm256_set1_epi32(row.below_u), above_v = _mm256_set1_epi32(row.above_v);
  const __m256i minus3 = _mm256_set1_epi32(-3), stride8 = _mm256_set1_epi32(static_cast<int>(stride));
  const std::intptr_t ahead = reinterpret_cast<std::intptr_t>(pixels) - kPrefetchBack;  // may point before
  const __m256i ramp = _mm256_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21);
  const __m256i tie_u = _mm256_set1_epi32(row.tie_u), tie_v = _mm256_set1_epi32(row.tie_v);
  const auto* base = columns.base.data() + x0;
  const auto* frac_u = columns.frac_u.data() + x0;
  const auto* frac_v = columns.frac_v.data() + x0;
  // The last eight overlap the ones before where the run is not a multiple of eight: the
  // pixels written twice get the same bytes.
  for (int begin = 0; begin < n; begin += 8) {
    const int i = begin + 8 <= n ? begin : n - 8;
    std::uint8_t* to = out + i * 3;
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(frac_u + i));
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(frac_v + i));
    const __m256i near = _mm256_or_si256(NearTie(a, tie_u), NearTie(c, tie_v));
    if (!_mm256_testz_si256(near, near)) return i;
    const __m256i left = _mm256_and_si256(_mm256_cmpgt_epi32(below_u, a), minus3);
    const __m256i down = _mm256_and_si256(_mm256_cmpgt_epi32(c, above_v), stride8);
    const __m256i at = _mm256_add_epi32(
        _mm256_add_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i)), start),
        _mm256_add_epi32(left, down));
    // The offsets in pairs: taken out of the register two at a time, which costs the processor
    // less than one at a time or through memory.
    const __m128i low = _mm256_castsi256_si128(at), high = _mm256_extracti128_si256(at, 1);
    const std::uint64_t pairs[4] = {static_cast<std::uint64_t>(_mm_cvtsi128_si64(low)),
                                    static_cast<std::uint64_t>(_mm_extract_epi64(low, 1)),
                                    static_cast<std::uint64_t>(_mm_cvtsi128_si64(high)),
                                    static_cast<std::uint64_t>(_mm_extract_epi64(high, 1))};
    for (int k : {0, 2, 3})
      _mm_prefetch(reinterpret_cast<const char*>(ahead + static_cast<std::uint32_t>(pairs[k] >> (k == 3 ? 32 : 0))),
                   _MM_HINT_T0);
    const auto first = static_cast<std::uint32_t>(pairs[0]);
    // Eight sources side by side in one row (at small angles, most of the time) move as one
    // block.
    const __m256i side_by_side = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(first)), ramp);
    if (_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(at, side_by_side))) == 0xFF) {
      std::memcpy(to, pixels + first, 24);
      continue;
    }
    // The spare fourth byte of each move lands on the next pixel, written right after.
    for (int k = 0; k < 4; ++k) {
      std::memcpy(to + 6 * k, pixels + static_cast<std::uint32_t>(pairs[k]), 4);
      if (k < 3) std::memcpy(to + 6 * k + 3, pixels + (pairs[k] >> 32), 4);
    }
    std::memcpy(to + 21, pixels + (pairs[3] >> 32), 3);
  }
  return n;
}

}  // namespace transitions
