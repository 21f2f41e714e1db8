#include <array>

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
  // Per channel: set to the new value, blend by weight, or keep (-1).
  std::array<int, 3> weight{-1, -1, -1};
  if (progress <= 33) {
    weight[c1] = muldiv(256, progress, 33);
  } else if (progress <= 66) {
    weight[c1] = 256;
    weight[c2] = muldiv(256, progress - 33, 33);
  } else {
    weight[c1] = weight[c2] = 256;
    weight[c3] = muldiv(256, progress - 66, 33);
  }
  for (int row = 0; row < h; ++row) {
    std::uint8_t* s = screen.Row(row);
    const std::uint8_t* n = image.Row(row);
    for (int col = 0; col < w; ++col, s += 3, n += 3)
      for (int ch = 0; ch < 3; ++ch) {
        const int wt = weight[ch];
        if (wt < 0) continue;
        // Floor division: the arithmetic shift rounds towards minus infinity.
        s[ch] = static_cast<std::uint8_t>(s[ch] + ((wt * (n[ch] - s[ch])) >> 8));
      }
  }
  (void)x, (void)y;
}

}  // namespace transitions
