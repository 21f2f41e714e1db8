#include <cstring>
#include <vector>

#include "platform/random.h"
#include "transitions/catalog_effects.h"
#include "transitions/select_row.h"
#include "transitions/transition_seed.h"

// Pixels, rows or columns taken from the new image when their number, the same in every frame
// of a transition, is below the progress.
namespace transitions {

using platform::random::Random;

namespace {

// The numbers of the dissolve are the same in every frame of a transition; they are drawn once
// (in the fixed order, under the transition's seed) and kept until the next transition. Each
// pixel's number is stored for each of its three bytes so that a frame is one byte-wise select.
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
    cache.values.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    TransitionSeed seed;
    for (std::size_t i = 0; i < cache.values.size(); i += 3) {
      const auto v = static_cast<std::uint8_t>(Random(100));
      cache.values[i] = cache.values[i + 1] = cache.values[i + 2] = v;
    }
  }
  return cache.values;
}

}  // namespace

ORVANE_WHOLE_FRAME_EFFECT(DissolveFrom) {
  const std::uint8_t* number = NumbersFor(w, h).data();
  for (int row = 0; row < h; ++row, number += static_cast<std::size_t>(w) * 3)
    SelectRow(screen.Row(row), old.Row(row), image.Row(row), number, w * 3, progress);
  (void)x, (void)y;
}

ORVANE_EFFECT(Dissolve) { DissolveFrom(screen, screen, image, w, h, x, y, progress, nullptr); }

ORVANE_WHOLE_FRAME_EFFECT(RandomBarsHorizontalFrom) {
  TransitionSeed seed;
  for (int row = 0; row < h; ++row) {
    const bool take = Random(100) < progress;
    if (take || &old != &screen)
      std::memcpy(screen.Row(row), (take ? image : old).Row(row), static_cast<std::size_t>(w) * 3);
  }
  (void)x, (void)y;
}

ORVANE_EFFECT(RandomBarsHorizontal) { RandomBarsHorizontalFrom(screen, screen, image, w, h, x, y, progress, nullptr); }

ORVANE_WHOLE_FRAME_EFFECT(RandomBarsVerticalFrom) {
  // One number per column, spread over the column's three bytes: 0 takes it, 100 keeps it.
  std::vector<std::uint8_t> number(static_cast<std::size_t>(w) * 3);
  {
    TransitionSeed seed;
    for (int col = 0; col < w; ++col) {
      const std::uint8_t v = Random(100) < progress ? 0 : 100;
      number[col * 3] = number[col * 3 + 1] = number[col * 3 + 2] = v;
    }
  }
  for (int row = 0; row < h; ++row)
    SelectRow(screen.Row(row), old.Row(row), image.Row(row), number.data(), w * 3, 100);
  (void)x, (void)y;
}

ORVANE_EFFECT(RandomBarsVertical) { RandomBarsVerticalFrom(screen, screen, image, w, h, x, y, progress, nullptr); }

}  // namespace transitions
