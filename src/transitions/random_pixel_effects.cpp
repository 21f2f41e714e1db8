#include <cstring>
#include <vector>

#include "platform/random.h"
#include "transitions/catalog_effects.h"
#include "transitions/transition_seed.h"

// Pixels, rows or columns taken from the new image when their number, the same in every frame
// of a transition, is below the progress.
namespace transitions {

using platform::random::Random;

namespace {

// The numbers of the dissolve are the same in every frame of a transition; they are drawn once
// (in the fixed order, under the transition's seed) and kept until the next transition.
struct DissolveNumbers {
  std::uint32_t seed = 0;
  int w = 0, h = 0;
  std::vector<std::uint8_t> values;
};

const std::vector<std::uint8_t>& NumbersFor(int w, int h) {
  static DissolveNumbers cache;  // main thread only, like the generator
  if (cache.values.empty() || cache.seed != CurrentTransitionSeed() || cache.w != w || cache.h != h) {
    cache.seed = CurrentTransitionSeed();
    cache.w = w;
    cache.h = h;
    cache.values.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    TransitionSeed seed;
    for (auto& v : cache.values) v = static_cast<std::uint8_t>(Random(100));
  }
  return cache.values;
}

}  // namespace

ORVANE_EFFECT(Dissolve) {
  const std::uint8_t* number = NumbersFor(w, h).data();
  for (int row = 0; row < h; ++row) {
    std::uint8_t* s = screen.Row(row);
    const std::uint8_t* n = image.Row(row);
    for (int col = 0; col < w; ++col, ++number)
      if (*number < progress) {
        s[col * 3] = n[col * 3];
        s[col * 3 + 1] = n[col * 3 + 1];
        s[col * 3 + 2] = n[col * 3 + 2];
      }
  }
  (void)x, (void)y;
}

ORVANE_EFFECT(RandomBarsHorizontal) {
  TransitionSeed seed;
  for (int row = 0; row < h; ++row)
    if (Random(100) < progress) std::memcpy(screen.Row(row), image.Row(row), static_cast<std::size_t>(w) * 3);
  (void)x, (void)y;
}

ORVANE_EFFECT(RandomBarsVertical) {
  std::vector<bool> taken(static_cast<std::size_t>(w));
  {
    TransitionSeed seed;
    for (int col = 0; col < w; ++col) taken[static_cast<std::size_t>(col)] = Random(100) < progress;
  }
  // Copied row by row in runs of taken columns, which is kinder to the cache than columns.
  for (int row = 0; row < h; ++row) {
    std::uint8_t* s = screen.Row(row);
    const std::uint8_t* n = image.Row(row);
    for (int col = 0; col < w;) {
      if (!taken[static_cast<std::size_t>(col)]) {
        ++col;
        continue;
      }
      int end = col + 1;
      while (end < w && taken[static_cast<std::size_t>(end)]) ++end;
      std::memcpy(s + col * 3, n + col * 3, static_cast<std::size_t>(end - col) * 3);
      col = end;
    }
  }
  (void)x, (void)y;
}

}  // namespace transitions
