/*
 * Mixes two rows of bytes into one, choosing each byte by comparing its number with the progress.
 * The AVX2 loop takes whole blocks of 32, and the plain loop carries on from the index it returns,
 * or from 0 when that loop is not used.
 */
#include "transitions/select_row.h"

#include <immintrin.h>

#include "transitions/vector_code.h"

namespace transitions {
namespace {

// Thirty-two bytes at a time; returns how many bytes it did. Numbers and progress stay below
// 128, so the signed byte comparison is right.
__attribute__((target("avx2"))) int SelectRowAvx2(std::uint8_t* out, const std::uint8_t* old,
                                                 const std::uint8_t* image, const std::uint8_t* number,
                                                 int bytes, int progress) {
  const __m256i p = _mm256_set1_epi8(static_cast<char>(progress));
  int i = 0;
  // With 70 bytes this runs at 0 and 32 and returns 64, leaving 6, so no load passes the end.
  for (; i + 32 <= bytes; i += 32) {
    const __m256i take =
        _mm256_cmpgt_epi8(p, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(number + i)));
    const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(old + i));
    const __m256i n = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(image + i));
    // Stored only after both loads, so writing over old does not spoil this block.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_blendv_epi8(o, n, take));
  }
  return i;
}

}  // namespace

void SelectRow(std::uint8_t* out, const std::uint8_t* old, const std::uint8_t* image,
               const std::uint8_t* number, int bytes, int progress) {
  int i = UseAvx2() ? SelectRowAvx2(out, old, image, number, bytes, progress) : 0;
  const auto p = static_cast<std::uint8_t>(progress);
  for (; i < bytes; ++i) out[i] = number[i] < p ? image[i] : old[i];
}

}  // namespace transitions
