#include <cstring>

#include "platform/random.h"
#include "transitions/catalog_effects.h"
#include "transitions/transition_seed.h"

// Pixels, rows or columns taken from the new image when their number, the same in every frame
// of a transition, is below the progress.
namespace transitions {

using platform::random::Random;

ORVANE_EFFECT(Dissolve) {
  TransitionSeed seed;
  for (int row = 0; row < h; ++row) {
    std::uint8_t* s = screen.Row(row);
    const std::uint8_t* n = image.Row(row);
    for (int col = 0; col < w; ++col)
      if (Random(100) < progress) std::memcpy(s + col * 3, n + col * 3, 3);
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
  TransitionSeed seed;
  for (int col = 0; col < w; ++col) {
    if (Random(100) >= progress) continue;
    for (int row = 0; row < h; ++row) std::memcpy(screen.Row(row) + col * 3, image.Row(row) + col * 3, 3);
  }
  (void)x, (void)y;
}

}  // namespace transitions
