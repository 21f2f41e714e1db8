#include <algorithm>

#include "platform/random.h"
#include "transitions/catalog_effects.h"
#include "transitions/complex_region.h"
#include "transitions/reveal_through.h"
#include "transitions/transition_seed.h"

namespace transitions {

// The same numbers every frame, so a cell once shown stays shown as progress grows.
ORVANE_REVEAL_EFFECT(RandomSquaresAppear) {
  const int c = 2 * (std::min(w, h) / 50) + 2;
  TComplexRegion b;
  {
    TransitionSeed seed;
    for (int x0 = 0; x0 < w; x0 += c)
      for (int y0 = 0; y0 < h; y0 += c)
        if (platform::random::Random(100) < progress) b.AddRect(x0, y0, x0 + c, y0 + c);
  }
  RevealThrough(screen, image, b.CreateRegion(), w, h);
  (void)x, (void)y;
}

}  // namespace transitions
