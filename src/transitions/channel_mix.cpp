#include <array>
#include <vector>

#include "platform/random.h"
#include "transitions/catalog_effects.h"
#include "transitions/muldiv.h"
#include "transitions/transition_seed.h"

namespace transitions {

// Brings in the new picture's colour channels one after another, in an order fixed for the
// transition.
ORVANE_EFFECT(ChannelMix) {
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
  // One weight per byte of a row, so that the inner loop is the same rule for every byte.
  std::vector<int> row_weight(static_cast<std::size_t>(w) * 3);
  for (std::size_t i = 0; i < row_weight.size(); ++i) row_weight[i] = weight[i % 3];
  for (int row = 0; row < h; ++row) {
    std::uint8_t* __restrict s = screen.Row(row);
    const std::uint8_t* __restrict n = image.Row(row);
    const int* __restrict wt = row_weight.data();
    for (std::size_t i = 0; i < row_weight.size(); ++i) {
      // Floor division: the arithmetic shift rounds towards minus infinity.
      s[i] = static_cast<std::uint8_t>(s[i] + ((wt[i] * (n[i] - s[i])) >> 8));
    }
  }
  (void)x, (void)y;
}

}  // namespace transitions
