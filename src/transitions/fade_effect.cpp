#include <immintrin.h>

#include <cstdint>

#include "transitions/pixel_effects.h"
#include "transitions/vector_code.h"

namespace transitions {
namespace {

// v div 100 equals (v * 41944) >> 22 for every v up to 255 * 100, so both terms are truncated
// separately with a high-half multiply instead of a division.
std::uint16_t Div100(std::uint16_t v) {
  return static_cast<std::uint16_t>(static_cast<std::uint16_t>((std::uint32_t{v} * 41944u) >> 16) >> 6);
}

// out may be old itself.
void FadeRow(std::uint8_t* out, const std::uint8_t* old, const std::uint8_t* image, int from, int bytes,
             std::uint16_t keep, std::uint16_t take) {
  for (int i = from; i < bytes; ++i)
    out[i] = static_cast<std::uint8_t>(Div100(static_cast<std::uint16_t>(old[i] * keep)) +
                                       Div100(static_cast<std::uint16_t>(image[i] * take)));
}

// Sixteen bytes times factor, each product divided by 100.
__attribute__((target("avx2"))) inline __m256i Part16(__m128i bytes16, __m256i factor) {
  const __m256i product = _mm256_mullo_epi16(_mm256_cvtepu8_epi16(bytes16), factor);
  return _mm256_srli_epi16(_mm256_mulhi_epu16(product, _mm256_set1_epi16(static_cast<short>(41944))), 6);
}

// Thirty-two bytes at a time on 16-bit lanes; returns how many bytes it did.
__attribute__((target("avx2"))) int FadeRowAvx2(std::uint8_t* out, const std::uint8_t* old,
                                               const std::uint8_t* image, int bytes, std::uint16_t keep,
                                               std::uint16_t take) {
  const __m256i k = _mm256_set1_epi16(static_cast<short>(keep)), t = _mm256_set1_epi16(static_cast<short>(take));
  int i = 0;
  for (; i + 32 <= bytes; i += 32) {
    const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(old + i));
    const __m256i n = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(image + i));
    const __m256i lo = _mm256_add_epi16(Part16(_mm256_castsi256_si128(o), k), Part16(_mm256_castsi256_si128(n), t));
    const __m256i hi =
        _mm256_add_epi16(Part16(_mm256_extracti128_si256(o, 1), k), Part16(_mm256_extracti128_si256(n, 1), t));
    // packus interleaves the halves by 128-bit lane; the permute puts them back in order.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), 0xD8));
  }
  return i;
}

}  // namespace

void Fade(gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap& image, int progress) {
  const bool avx2 = UseAvx2();
  const auto keep = static_cast<std::uint16_t>(100 - progress);
  const auto take = static_cast<std::uint16_t>(progress);
  const int bytes = screen.Width() * 3;
  for (int y = 0; y < screen.Height(); ++y) {
    std::uint8_t* out = screen.Row(y);
    const std::uint8_t* o = old.Row(y);
    const std::uint8_t* n = image.Row(y);
    const int done = avx2 ? FadeRowAvx2(out, o, n, bytes, keep, take) : 0;
    FadeRow(out, o, n, done, bytes, keep, take);
  }
}

}  // namespace transitions
