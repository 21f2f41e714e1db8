#include <immintrin.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/random.h"
#include "transitions/catalog_effects.h"
#include "transitions/muldiv.h"
#include "transitions/transition_seed.h"
#include "transitions/vector_code.h"

namespace transitions {
namespace {

// A byte's weight w (0..256) in the forms the loops use: the weight itself, w * 128 for the
// vector multiply (w below 256) and a mask of the bytes that take the new value (w = 256).
struct ByteWeights {
  std::vector<int> weight;
  std::vector<std::int16_t> scaled;
  std::vector<std::uint8_t> whole;
};

// Sixteen bytes mixed on 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i Mix16(__m128i o8, __m128i n8, __m256i scaled) {
  const __m256i o = _mm256_cvtepu8_epi16(o8), n = _mm256_cvtepu8_epi16(n8);
  const __m256i d = _mm256_sub_epi16(n, o);
  return _mm256_add_epi16(o, _mm256_mulhi_epi16(_mm256_add_epi16(d, d), scaled));
}

// Thirty-two bytes at a time: s + floor(w * (n - s) / 256) is the high half of (2 * (n - s)) *
// (w * 128) on 16-bit lanes; returns how many bytes it did. out may be old.
__attribute__((target("avx2"))) int MixRowAvx2(std::uint8_t* out, const std::uint8_t* old,
                                              const std::uint8_t* image, const ByteWeights& wt, int bytes) {
  int i = 0;
  for (; i + 32 <= bytes; i += 32) {
    const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(old + i));
    const __m256i n = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(image + i));
    const __m256i lo = Mix16(_mm256_castsi256_si128(o), _mm256_castsi256_si128(n),
                           _mm256_loadu_si256(reinterpret_cast<const __m256i*>(wt.scaled.data() + i)));
    const __m256i hi = Mix16(_mm256_extracti128_si256(o, 1), _mm256_extracti128_si256(n, 1),
                           _mm256_loadu_si256(reinterpret_cast<const __m256i*>(wt.scaled.data() + i + 16)));
    // packus interleaves the halves by 128-bit lane; the permute puts them back in order.
    const __m256i mixed = _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), 0xD8);
    const __m256i whole = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(wt.whole.data() + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_blendv_epi8(mixed, n, whole));
  }
  return i;
}

}  // namespace

// Brings in the new picture's colour channels one after another, in an order fixed for the
// transition.
ORVANE_WHOLE_FRAME_EFFECT(ChannelMixFrom) {
  int c1, c2;
  {
    TransitionSeed seed;
    c1 = platform::random::Random(3);
    do {
      c2 = platform::random::Random(3);
    } while (c2 == c1);
  }
  const int c3 = 3 - c1 - c2;
  // Weight per channel: 256 sets the new value, 0 keeps the old one.
  std::array<int, 3> weight{0, 0, 0};
  if (progress <= 33) {
    weight[c1] = muldiv(256, progress, 33);
  } else if (progress <= 66) {
    weight[c1] = 256;
    weight[c2] = muldiv(256, progress - 33, 33);
  } else {
    weight[c1] = weight[c2] = 256;
    weight[c3] = muldiv(256, progress - 66, 33);
  }
  // One weight per byte of a row, so that the loops apply the same rule to every byte.
  const int bytes = w * 3;
  ByteWeights wt{std::vector<int>(bytes), std::vector<std::int16_t>(bytes), std::vector<std::uint8_t>(bytes)};
  for (int i = 0; i < bytes; ++i) {
    const int v = weight[i % 3];
    wt.weight[i] = v;
    wt.scaled[i] = static_cast<std::int16_t>(v < 256 ? v * 128 : 0);
    wt.whole[i] = v == 256 ? 0xFF : 0;
  }
  const bool avx2 = UseAvx2();
  for (int row = 0; row < h; ++row) {
    std::uint8_t* s = screen.Row(row);
    const std::uint8_t* o = old.Row(row);
    const std::uint8_t* n = image.Row(row);
    // Floor division: the arithmetic shift rounds towards minus infinity.
    for (int i = avx2 ? MixRowAvx2(s, o, n, wt, bytes) : 0; i < bytes; ++i)
      s[i] = static_cast<std::uint8_t>(o[i] + ((wt.weight[i] * (n[i] - o[i])) >> 8));
  }
  (void)x, (void)y;
}

ORVANE_EFFECT(ChannelMix) { ChannelMixFrom(screen, screen, image, w, h, x, y, progress, nullptr); }

}  // namespace transitions
