// The fixed-point form of a rotated run on AVX-512: sixteen source offsets per step from three
// column loads, with the comparisons' results kept in mask registers, then one move per pixel.
// The source lines that the rows below will read are prefetched at two pixels in sixteen (see
// kPrefetchBack): a row reads from many source rows, more streams than the hardware foresees.
// More pixels, or the line the next row reads at the same column, or lines further ahead into
// the second-level cache as well, measured slower.
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "transitions/rotated_run.h"

// GCC 12's narrowing casts and extractions of 512-bit registers fill an unused operand from an
// undefined value and then warn about it (a known false alarm).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace transitions {
namespace {

// The run's columns (held apart from the tables, which the pixel moves could otherwise change
// as far as the compiler knows) and the row's constants, spread over sixteen lanes.
struct Lanes {
  const std::int32_t *base, *frac_u, *frac_v;
  __m512i start, below_u, above_v, three, stride, ramp;
  __m512i tie_u, tie_v, window;  // a fraction minus tie_* is below window near a tie
};

// The offsets of the sixteen pixels from column i on (those in valid), or false where one lies
// near a tie.
__attribute__((target("avx512f"))) inline bool Offsets(const Lanes& l, int i,
                                                       __mmask16 valid, __m512i& at) {
  const __m512i a = _mm512_maskz_loadu_epi32(valid, l.frac_u + i);
  const __m512i c = _mm512_maskz_loadu_epi32(valid, l.frac_v + i);
  const __mmask16 near_u = _mm512_mask_cmplt_epu32_mask(valid, _mm512_sub_epi32(a, l.tie_u), l.window);
  const __mmask16 near_v = _mm512_mask_cmplt_epu32_mask(valid, _mm512_sub_epi32(c, l.tie_v), l.window);
  if (!_kortestz_mask16_u8(near_u, near_v)) return false;
  at = _mm512_add_epi32(_mm512_maskz_loadu_epi32(valid, l.base + i), l.start);
  at = _mm512_mask_sub_epi32(at, _mm512_cmpgt_epi32_mask(l.below_u, a), at, l.three);
  at = _mm512_mask_add_epi32(at, _mm512_cmpgt_epi32_mask(c, l.above_v), at, l.stride);
  return true;
}

// Eight offsets, two in each number.
struct Pairs {
  std::uint64_t p[4];
};

__attribute__((target("avx512f"))) inline Pairs TakePairs(__m256i offsets) {
  const __m128i low = _mm256_castsi256_si128(offsets), high = _mm256_extracti128_si256(offsets, 1);
  return {{static_cast<std::uint64_t>(_mm_cvtsi128_si64(low)), static_cast<std::uint64_t>(_mm_extract_epi64(low, 1)),
           static_cast<std::uint64_t>(_mm_cvtsi128_si64(high)), static_cast<std::uint64_t>(_mm_extract_epi64(high, 1))}};
}

// Eight pixels, four bytes each.
inline void Move(const Pairs& pairs, const std::uint8_t* pixels, std::uint8_t* to) {
  for (int k = 0; k < 4; ++k) {
    std::memcpy(to + 6 * k, pixels + static_cast<std::uint32_t>(pairs.p[k]), 4);
    std::memcpy(to + 6 * k + 3, pixels + (pairs.p[k] >> 32), 4);
  }
}

}  // namespace

__attribute__((target("avx512f"))) int CopyRotatedRunFixedAvx512(const gfx::Bitmap& image,
                                                               const RotationColumns& columns,
                                                               const RotationRow& row, int x0, int count,
                                                               std::uint8_t* out) {
  const std::ptrdiff_t stride = image.Stride();
  // Four-byte moves read one byte past a pixel: only the picture's last pixel, where rows carry
  // no padding, has nothing after it. Offsets grow along a run, so such pixels are at its end
  // and left to the caller.
  int n = count;
  while (n > 0 && SourceOffset(columns, row, stride, x0 + n - 1) + 4 > image.SizeInBytes()) --n;
  if (n == 0) return 0;
  const std::uint8_t* pixels = image.Data();
  const std::intptr_t ahead = reinterpret_cast<std::intptr_t>(pixels) - kPrefetchBack;  // may point before
  const auto margin = static_cast<std::int32_t>(kTieMargin);
  const Lanes l{columns.base.data() + x0,
                columns.frac_u.data() + x0,
                columns.frac_v.data() + x0,
                _mm512_set1_epi32(row.start),
                _mm512_set1_epi32(row.below_u),
                _mm512_set1_epi32(row.above_v),
                _mm512_set1_epi32(3),
                _mm512_set1_epi32(static_cast<int>(stride)),
                _mm512_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45),
                _mm512_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(row.tie_u) - margin)),
                _mm512_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(row.tie_v) - margin)),
                _mm512_set1_epi32(2 * margin + 1)};
  int i = 0;
  // Whole groups of sixteen before the last pixel: the spare fourth byte of each move lands on
  // the next pixel, written right after.
  for (; i + 16 < n; i += 16) {
    __m512i at;
    if (!Offsets(l, i, 0xFFFF, at)) return i;
    // The offsets in pairs: taken out of the register two at a time, which costs the processor
    // less than one at a time.
    const __m256i low = _mm512_castsi512_si256(at), high = _mm512_extracti64x4_epi64(at, 1);
    const Pairs first_half = TakePairs(low), second_half = TakePairs(high);
    _mm_prefetch(reinterpret_cast<const char*>(ahead + static_cast<std::uint32_t>(first_half.p[0])), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(ahead + static_cast<std::uint32_t>(second_half.p[0])), _MM_HINT_T0);
    std::uint8_t* to = out + i * 3;
    const auto first = static_cast<std::uint32_t>(first_half.p[0]);
    // Sixteen sources side by side in one row (at small angles, most of the time) move as one
    // block.
    const __m512i side_by_side = _mm512_add_epi32(_mm512_set1_epi32(static_cast<int>(first)), l.ramp);
    if (_mm512_cmpeq_epi32_mask(at, side_by_side) == 0xFFFF) {
      std::memcpy(to, pixels + first, 48);
      continue;
    }
    Move(first_half, pixels, to);
    Move(second_half, pixels, to + 24);
  }
  // The rest, the run's last pixel moved alone.
  const int lanes = n - i;
  __m512i at;
  if (!Offsets(l, i, static_cast<__mmask16>((1u << lanes) - 1), at)) return i;
  alignas(64) std::int32_t o[16];
  _mm512_store_si512(o, at);
  std::uint8_t* to = out + i * 3;
  for (int k = 0; k < lanes - 1; ++k) std::memcpy(to + 3 * k, pixels + o[k], 4);
  std::memcpy(to + 3 * (lanes - 1), pixels + o[lanes - 1], 3);
  return n;
}

}  // namespace transitions
